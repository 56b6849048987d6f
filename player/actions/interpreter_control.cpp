// Where the actions go next: Jump, If, With, Try, Throw and the waits for
// frames. With and Try
// run their blocks as stretches of their own inside the block, so that a
// branch out of one, a Return or a thrown value ends the stretch and the
// scope object or the finally block is dealt with on the way out.
#include <algorithm>
#include <cmath>

#include "player/actions/action_codes.h"
#include "player/actions/builtins/globals.h"
#include "player/actions/characters.h"
#include "player/actions/conversions.h"
#include "player/actions/integer_conversions.h"
#include "player/actions/interpreter_run.h"
#include "player/swf/records.h"

namespace {

// Try's flags.
constexpr uint8_t HasCatch = 0x01, HasFinally = 0x02, CatchInRegister = 0x04;

// The most frames a movie has: WaitForFrame counts frames beyond it as
// never loaded. WaitForFrame2 counts one more, as the reference does.
constexpr int32_t MostFrames = 16000;

// Moves position past count actions of the block (to its end at most).
void SkipActions(const uint8_t* block, size_t length, size_t& position, int count)
{
    for (int i = 0; i < count && position < length; ++i) {
        uint8_t code = block[position++];
        if (code >= 0x80) {
            size_t dataLength = length - position >= 2 ? block[position] | (block[position + 1] << 8) : length;
            position = std::min(length, position + 2 + dataLength);
        }
    }
}

// The frame WaitForFrame2 waits for: a whole number as a 32-bit integer,
// a text of a whole number as that number, anything else frame 0.
int32_t WaitedFrame(const cValue& frame, int version)
{
    double number =
        frame.Is(eValueKind::Number) ? frame.AsNumber() : ToNumber(cValue::String(ToString(frame, version)), version);
    return std::isfinite(number) && number == std::trunc(number) ? NumberToInt32(number) : 0;
}

}  // namespace

eFlow cRun::With(cBitReader& data, size_t& position)
{
    uint16_t size = data.U16();
    cValue object = Pop();
    if (data.Overrun() || size > Length - position)
        return eFlow::Abandon;
    size_t start = position;
    if (const char* constructor = PrimitiveConstructor(object.Kind())) {
        // A text, number or boolean is looked in as the object standing for it.
        auto wrapper = std::make_shared<cObject>(eObjectKind::Object,
                                                 PrototypeOf(*Interpreter.Globals, constructor, Version()));
        wrapper->Primitive = object;
        if (object.Is(eValueKind::String))
            wrapper->Set("length", cValue::Number(TextLength(object.AsString(), Version())), Version());
        object = cValue::Object(wrapper);
    }
    if (!object.Is(eValueKind::Object)) {
        position = start + size;  // with nothing to look names up in, the block is skipped
        return eFlow::Next;
    }
    if (!ScopeHasRoom("with blocks") || !Enter("with blocks"))
        return eFlow::Abandon;
    Scopes.push_back(object.AsObject());
    // The block reaches to the action right after it: a branch there runs
    // with the object still in scope, and one back into the block keeps it.
    eFlow flow = RunRange(position, start, std::min(start + size + 1, Length));
    Scopes.pop_back();
    Leave();
    return flow;
}

eFlow cRun::Try(cBitReader& data, size_t& position)
{
    uint8_t flags = data.U8();
    // The blocks follow one another, each only when its flag says it is
    // there: without a catch block the finally block starts where the try
    // block ends, whatever size the catch block is given.
    size_t tryStart = position;
    size_t catchStart = tryStart + data.U16();
    size_t catchSize = data.U16();
    size_t finallySize = data.U16();
    size_t finallyStart = catchStart + ((flags & HasCatch) ? catchSize : 0);
    size_t end = finallyStart + ((flags & HasFinally) ? finallySize : 0);
    uint8_t catchRegister = 0;
    std::string catchName;
    if (flags & CatchInRegister)
        catchRegister = data.U8();
    else
        catchName = ReadString(data);
    if (data.Overrun() || end > Length)
        return eFlow::Abandon;
    if (!Enter("try blocks"))
        return eFlow::Abandon;

    const size_t depth = Stack.size();
    eFlow flow = RunRange(position, tryStart, catchStart);
    if (flow == eFlow::Next && position == catchStart) {
        // A try block that runs off its end goes on with the actions after
        // it, as any other actions do: compilers end it with a jump over
        // the catch block to the finally block.
        Leave();
        return flow;
    }
    if (flow == eFlow::Throw && (flags & HasCatch)) {
        // What the try block pushed beyond the stack it began with goes.
        if (Stack.size() > depth)
            Stack.resize(depth);
        if (!(flags & CatchInRegister))
            DefineLocal(catchName, &Thrown);
        else if (catchRegister < Registers.size())
            Registers[catchRegister] = Thrown;
        Thrown = cValue();
        position = catchStart;
        flow = RunRange(position, catchStart, finallyStart);
    }
    if ((flags & HasFinally) && flow != eFlow::Abandon) {
        // The finally block runs however the blocks before it ended; unless
        // it ends otherwise itself, their return value or thrown value stands.
        cValue result = Result;
        cValue thrown = Thrown;
        size_t at = finallyStart;
        eFlow finallyFlow = RunRange(at, finallyStart, end);
        if (finallyFlow != eFlow::Next) {
            flow = finallyFlow;
        } else {
            Result = result;
            Thrown = thrown;
            if (at < finallyStart || at > end)
                position = at;  // a branch out of the finally block
        }
    }
    Leave();
    // Normally the actions go on after the blocks; a branch that left them
    // for elsewhere goes there.
    if (flow == eFlow::Next && position >= tryStart && position <= end)
        position = end;
    return flow;
}

std::optional<eFlow> cRun::DoControlAction(uint8_t code, cBitReader& data, size_t& position)
{
    switch (code) {
    case Action::Jump:
    case Action::If: {
        int16_t offset = data.S16();
        if (code == Action::If && !ToBoolean(Pop(), Version()))
            return eFlow::Next;
        // A branch out of the block, either way, ends the block as its
        // end would: a function returns undefined, a frame script ends,
        // and whatever called them goes on.
        int64_t target = static_cast<int64_t>(position) + offset;
        if (target < 0 || target > static_cast<int64_t>(Length))
            target = static_cast<int64_t>(Length);
        position = static_cast<size_t>(target);
        return eFlow::Next;
    }
    case Action::With:
        return With(data, position);
    case Action::Try:
        return Try(data, position);
    case Action::Throw:
        Thrown = Pop();
        return eFlow::Throw;
    // Every frame of a movie is loaded before it plays, so only frames
    // beyond the most a movie can have make these skip their actions.
    case Action::WaitForFrame: {
        uint16_t frame = data.U16();
        uint8_t count = data.U8();
        if (frame > MostFrames)
            SkipActions(Block, Length, position, count);
        return eFlow::Next;
    }
    case Action::WaitForFrame2: {
        uint8_t count = data.U8();
        if (WaitedFrame(Pop(), Version()) > MostFrames + 1)
            SkipActions(Block, Length, position, count);
        return eFlow::Next;
    }
    default:
        return std::nullopt;
    }
}
