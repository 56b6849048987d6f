// The interpreter's entry points, the loop over a block's actions, and the
// actions that only move values: Push, Pop, PushDuplicate, StackSwap,
// ConstantPool and StoreRegister.
#include "player/actions/interpreter.h"

#include <algorithm>
#include <cstring>

#include "player/actions/action_codes.h"
#include "player/actions/builtins/globals.h"
#include "player/actions/conversions.h"
#include "player/actions/interpreter_run.h"
#include "player/swf/records.h"
#include "player/timeline/movie_clip.h"

namespace {

// Outside DefineFunction2 functions a run has four registers.
constexpr size_t GlobalRegisterCount = 4;

// The values a run's stack has room for when it first takes one.
constexpr size_t StackRoom = 16;

// The constant pool of a block before its ConstantPool action: one empty
// pool that every run starts with.
const std::shared_ptr<const std::vector<std::string>>& NoConstants()
{
    static const auto none = std::make_shared<const std::vector<std::string>>();
    return none;
}

}  // namespace

cInterpreter::cInterpreter(int version, sScriptHooks hooks)
    : Version(version), Globals(MakeGlobalObject(version)), BuiltinArray(Globals->Get("Array", version).AsObject()),
      BuiltinArrayPrototype(PrototypeOf(*Globals, "Array", version)), Hooks(std::move(hooks))
{
    Reached.AddAll(Globals);
}

cInterpreter::~cInterpreter()
{
    Reached.ReleaseAll(Globals);
}

bool cInterpreter::Run(cMovieClip& clip, const uint8_t* actions, size_t length)
{
    if (Halted())
        return false;
    sRunLimits limits;
    cRun run(*this, Hooks, clip, limits);
    run.SwapStack(FrameStack);
    eFlow flow = run.Execute(actions, length);
    run.SwapStack(FrameStack);
    if (flow == eFlow::Abandon)
        FrameStack.clear();  // a block stopped at a limit leaves nothing behind
    return Finish(run, limits, flow);
}

bool cInterpreter::Finish(const cRun& run, const sRunLimits& limits, eFlow flow)
{
    TotalActions += std::min(limits.Executed, ActionBudget);
    // A value nothing caught shows in the trace output, as the authoring tool shows it.
    if (flow == eFlow::Throw && Hooks.Trace)
        Hooks.Trace("Warning: Uncaught exception, " + run.Text(run.Thrown));
    return !Halted() && (flow == eFlow::Next || flow == eFlow::Return);
}

bool cInterpreter::CallFunction(cMovieClip& clip, const cValue& function, const cValue& thisValue,
                                std::vector<cValue> arguments, cValue& result)
{
    if (Halted())
        return false;
    sRunLimits limits;
    cRun run(*this, Hooks, clip, limits);
    return Finish(run, limits, run.CallFunction(function, thisValue, std::move(arguments), result));
}

bool cInterpreter::CallMethod(cMovieClip& clip, const cValue& object, const std::string& name,
                              std::vector<cValue> arguments, cValue& result)
{
    if (Halted())
        return false;
    sRunLimits limits;
    cRun run(*this, Hooks, clip, limits);
    return Finish(run, limits, run.CallMethodOf(object, cValue::String(name), std::move(arguments), result));
}

bool cInterpreter::ConstructOn(cMovieClip& clip, const cValue& constructor, const cValue& object)
{
    if (Halted())
        return false;
    sRunLimits limits;
    cRun run(*this, Hooks, clip, limits);
    cValue result;
    return Finish(run, limits, run.ConstructOn(constructor, object, {}, result));
}

tObjectRef cInterpreter::ClassPrototype(cMovieClip& clip, const cValue& constructor)
{
    sRunLimits limits;
    cRun run(*this, Hooks, clip, limits);
    return run.PrototypeOfFunction(constructor);
}

cValue cInterpreter::GetVariable(cMovieClip& clip, const std::string& name)
{
    sRunLimits limits;
    cRun run(*this, Hooks, clip, limits);
    return run.Variable(name);
}

void cInterpreter::SetVariable(cMovieClip& clip, const std::string& name, const cValue& value)
{
    sRunLimits limits;
    cRun run(*this, Hooks, clip, limits);
    run.SetVariable(name, value);
}

cRun::cRun(cInterpreter& interpreter, const sScriptHooks& hooks, cMovieClip& clip, sRunLimits& limits)
    : This(cValue::Object(clip.Variables)), Interpreter(interpreter), Hooks(hooks),
      Invoker([this](const cValue& function, const cValue& self, std::vector<cValue> arguments, cValue& result) {
          // A call past the limit is not made: the value converts as one
          // without that method. "super" converts through the methods
          // above with the "this" of its call.
          if (Pending != eFlow::Next || !CallHasRoom(function))
              return false;
          const cSuperReference* super = SuperOf(self);
          Pending = Call(function, super != nullptr ? super->This : self, std::move(arguments), result);
          return Pending == eFlow::Next;
      }),
      Convert(interpreter.Version, &Invoker), Limits(limits), Original(clip), StartedOnStage(clip.OnStage()),
      Target(&clip), Registers(GlobalRegisterCount), Constants(NoConstants())
{
}

void cRun::Note(const std::string& line) const
{
    SendNote(Hooks, line);
}

void cRun::Trace(const std::string& line) const
{
    if (Hooks.Trace)
        Hooks.Trace(line);
}

eFlow cRun::Execute(const uint8_t* actions, size_t length)
{
    Block = actions;
    Length = length;
    size_t position = 0;
    return RunRange(position, 0, length);
}

eFlow cRun::RunRange(size_t& position, size_t start, size_t end)
{
    while (position >= start && position < end) {
        if (++Limits.Executed > ActionBudget) {
            Note("A script ran too long and was stopped.");
            return eFlow::Abandon;
        }
        uint8_t code = Block[position++];
        if (code == Action::End)
            return eFlow::Return;
        size_t dataLength = 0;
        if (code >= 0x80) {
            if (Length - position < 2)
                return eFlow::Abandon;
            dataLength = Block[position] | (Block[position + 1] << 8);
            position += 2;
            if (dataLength > Length - position)
                return eFlow::Abandon;
        }
        cBitReader data(Block + position, dataLength);
        position += dataLength;
        eFlow flow = DoAction(code, data, position);
        if (flow != eFlow::Next)
            return flow;
    }
    return eFlow::Next;
}

eFlow cRun::DoAction(uint8_t code, cBitReader& data, size_t& position)
{
    // Each group knows codes of its own; the groups scripts use most are asked first.
    std::optional<eFlow> flow = DoStackAction(code, data);
    if (!flow)
        flow = DoNameAction(code);
    if (!flow)
        flow = DoOperatorAction(code);
    if (!flow)
        flow = DoFunctionAction(code, data, position);
    if (!flow)
        flow = DoControlAction(code, data, position);
    if (!flow)
        flow = DoObjectAction(code);
    if (!flow)
        flow = DoMovieAction(code, data);
    if (Interrupted != eFlow::Next) {
        flow = Interrupted;
        Interrupted = eFlow::Next;
    }
    // Actions this player does not know are skipped.
    return flow.value_or(eFlow::Next);
}

bool cRun::Enter(const char* what)
{
    if (Limits.Nesting + 1 >= MaxCallDepth) {
        Note(std::string("Scripts nested ") + what + " too deeply and were stopped.");
        return false;
    }
    ++Limits.Nesting;
    return true;
}

bool cRun::CallHasRoom(const cValue& function) const
{
    if (!function.Is(eValueKind::Object))
        return true;
    // Player functions run no actions of their own: they nest apart.
    return (function.AsObject()->Native ? Limits.NativeNesting : Limits.Nesting) + 1 < MaxCallDepth;
}

bool cRun::EnterCall(const cValue& function)
{
    if (Interpreter.Halted())
        return false;
    if (!CallHasRoom(function)) {
        Note("Scripts nested function calls too deeply and were stopped.");
        Interpreter.Halt();
        return false;
    }
    ++(function.AsObject()->Native ? Limits.NativeNesting : Limits.Nesting);
    return true;
}

bool cRun::ScopeHasRoom(const char* what)
{
    if (Scopes.size() < MaxScopeDepth)
        return true;
    Note(std::string("Scripts nested ") + what + " too deeply and were stopped.");
    return false;
}

cValue cRun::Pop()
{
    if (Stack.empty())
        return cValue();
    cValue top = std::move(Stack.back());
    Stack.pop_back();
    return top;
}

bool cRun::Push(cValue value)
{
    if (Stack.size() >= MaxStackDepth)
        return false;
    if (value.Is(eValueKind::Object))
        Interpreter.Reach(value.AsObject());
    // Long texts are copied whenever they move: they cost actions, so that a
    // loop over megabyte texts ends with the budget like any other loop.
    Limits.Executed += value.AsString().size() / TextBytesPerAction;
    // Room for what most blocks hold at once, so that the stack of a short
    // call is not grown a value at a time.
    if (Stack.capacity() == 0)
        Stack.reserve(StackRoom);
    Stack.push_back(std::move(value));
    return true;
}

std::vector<cValue> cRun::PopArguments()
{
    double count = ToInteger(Pop(), Version());
    size_t n = count > 0 ? static_cast<size_t>(std::min<double>(count, static_cast<double>(Stack.size()))) : 0;
    std::vector<cValue> arguments;
    for (size_t i = 0; i < n; ++i)
        arguments.push_back(Pop());
    return arguments;
}

std::optional<eFlow> cRun::DoStackAction(uint8_t code, cBitReader& data)
{
    switch (code) {
    case Action::Push:
        return Continue(PushValues(data));
    case Action::Pop:
        Pop();
        return eFlow::Next;
    case Action::PushDuplicate: {
        cValue top = Pop();
        return Continue(Push(top) && Push(top));
    }
    case Action::StackSwap: {
        cValue top = Pop();
        cValue below = Pop();
        return Continue(Push(top) && Push(below));
    }
    case Action::ConstantPool:
        ReadConstantPool(data);
        return eFlow::Next;
    case Action::StoreRegister: {
        uint8_t index = data.U8();
        if (index < Registers.size())
            Registers[index] = Stack.empty() ? cValue() : Stack.back();
        return eFlow::Next;
    }
    default:
        return std::nullopt;
    }
}

bool cRun::PushValues(cBitReader& data)
{
    // Each value is made in place for Push, not made and then assigned.
    auto read = [&](uint8_t type) -> cValue {
        switch (type) {
        case 0:
            return cValue::String(ReadString(data));
        case 1: {
            uint32_t bits = data.U32();
            float number;
            memcpy(&number, &bits, sizeof number);
            return cValue::Number(number);
        }
        case 2:
            return cValue::Null();
        case 4: {
            uint8_t index = data.U8();
            return index < Registers.size() ? Registers[index] : cValue();
        }
        case 5:
            return cValue::Boolean(data.U8() != 0);
        case 6: {
            // Stored as two 32-bit halves, the high half first.
            uint64_t high = data.U32();
            uint64_t low = data.U32();
            uint64_t bits = (high << 32) | low;
            double number;
            memcpy(&number, &bits, sizeof number);
            return cValue::Number(number);
        }
        case 7:
            return cValue::Number(static_cast<int32_t>(data.U32()));
        case 8:
        case 9: {
            uint16_t index = type == 8 ? data.U8() : data.U16();
            return index < Constants->size() ? cValue::String((*Constants)[index]) : cValue();
        }
        default:
            return cValue();  // 3: undefined
        }
    };
    while (data.Remaining() > 0) {
        uint8_t type = data.U8();
        if (type > 9)
            return false;
        cValue value = read(type);
        if (data.Overrun() || !Push(std::move(value)))
            return false;
    }
    return true;
}

void cRun::ReadConstantPool(cBitReader& data)
{
    auto constants = std::make_shared<std::vector<std::string>>();
    uint16_t count = data.U16();
    for (uint16_t i = 0; i < count && data.Remaining() > 0; ++i)
        constants->push_back(ReadString(data));
    Constants = std::move(constants);
}
