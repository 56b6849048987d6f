#include "player/actions/interpreter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "player/actions/builtins/globals.h"
#include "player/actions/clip_properties.h"
#include "player/actions/conversions.h"
#include "player/actions/native.h"
#include "player/actions/operations.h"
#include "player/swf/bit_reader.h"
#include "player/timeline/movie_clip.h"

namespace {

namespace Action {
constexpr uint8_t NextFrame = 0x04, PrevFrame = 0x05, Play = 0x06, Stop = 0x07;
constexpr uint8_t Add = 0x0A, Subtract = 0x0B, Multiply = 0x0C, Divide = 0x0D, Equals = 0x0E, Less = 0x0F;
constexpr uint8_t And = 0x10, Or = 0x11, Not = 0x12, StringEquals = 0x13, StringLength = 0x14;
constexpr uint8_t StringExtract = 0x15, Pop = 0x17, ToInteger = 0x18, GetVariable = 0x1C, SetVariable = 0x1D;
constexpr uint8_t SetTarget2 = 0x20, StringAdd = 0x21, Trace = 0x26, StringLess = 0x29, RandomNumber = 0x30;
constexpr uint8_t MBStringLength = 0x31, CharToAscii = 0x32, AsciiToChar = 0x33, GetTime = 0x34;
constexpr uint8_t MBStringExtract = 0x35, DefineLocal = 0x3C, Modulo = 0x3F, TypeOf = 0x44, Add2 = 0x47;
constexpr uint8_t Less2 = 0x48, Equals2 = 0x49, ToNumber = 0x4A, ToString = 0x4B, PushDuplicate = 0x4C;
constexpr uint8_t StackSwap = 0x4D, Increment = 0x50, Decrement = 0x51, BitAnd = 0x60, BitOr = 0x61;
constexpr uint8_t BitXor = 0x62, BitLShift = 0x63, BitRShift = 0x64, BitURShift = 0x65, StrictEquals = 0x66;
constexpr uint8_t Greater = 0x67, StringGreater = 0x68;
constexpr uint8_t GotoFrame = 0x81, GetURL = 0x83, StoreRegister = 0x87, ConstantPool = 0x88;
constexpr uint8_t SetTarget = 0x8B, GotoLabel = 0x8C, Push = 0x96, Jump = 0x99, GetURL2 = 0x9A, If = 0x9D;
constexpr uint8_t GotoFrame2 = 0x9F, GetProperty = 0x22, SetProperty = 0x23;
constexpr uint8_t CallFunction = 0x3D, Return = 0x3E, NewObject = 0x40, InitArray = 0x42, InitObject = 0x43;
constexpr uint8_t GetMember = 0x4E, SetMember = 0x4F, CallMethod = 0x52, DefineFunction2 = 0x8E;
constexpr uint8_t DefineFunction = 0x9B, Delete = 0x3A, Delete2 = 0x3B, TargetPath = 0x45, Enumerate = 0x46;
constexpr uint8_t Enumerate2 = 0x55;
}  // namespace Action

constexpr size_t RegisterCount = 4;

bool StartsWithIgnoringCase(const std::string& text, const char* prefix)
{
    size_t length = strlen(prefix);
    if (text.size() < length)
        return false;
    for (size_t i = 0; i < length; ++i) {
        if (tolower(static_cast<unsigned char>(text[i])) != tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    }
    return true;
}

// A 1-based frame number as a 0-based frame; -1 for no frame.
int FrameIndex(double number)
{
    if (!(number >= 1 && number <= 1000000))
        return -1;
    return static_cast<int>(number) - 1;
}

bool SameText(const std::string& name, const char* text, int version)
{
    return version >= 7 ? name == text : name.size() == strlen(text) && StartsWithIgnoringCase(name, text);
}

// Stores items as the elements of an array made by the Array constructor.
bool FillArray(const cValue& array, const std::vector<cValue>& items)
{
    if (!array.Is(eValueKind::Object))
        return false;
    cObject& object = *array.AsObject();
    for (size_t i = 0; i < items.size(); ++i)
        object.Set(std::to_string(i), items[i], 7);
    object.Set("length", cValue::Number(static_cast<double>(items.size())), 7);
    return true;
}

cMovieClip& RootOf(cMovieClip& clip)
{
    cMovieClip* root = &clip;
    while (root->Parent != nullptr)
        root = root->Parent;
    return *root;
}

// The state of one run of an action block.
class cRun {
public:
    // executed counts the actions of this run and of every call it makes.
    cRun(const cInterpreter& interpreter, const sScriptHooks& hooks, cMovieClip& clip, size_t& executed, int depth)
        : Interpreter(interpreter), Hooks(hooks), Original(clip), Target(&clip), Executed(executed), Depth(depth)
    {
    }

    bool Execute(const uint8_t* actions, size_t length);

    tObjectRef Locals;  // the function's own variables; null outside functions
    cValue Result;      // what Return gave

private:
    int Version() const { return Interpreter.Version; }

    cValue Pop()
    {
        if (Stack.empty())
            return cValue();
        cValue top = std::move(Stack.back());
        Stack.pop_back();
        return top;
    }

    bool Push(cValue value)
    {
        if (Stack.size() >= MaxStackDepth)
            return false;
        Stack.push_back(std::move(value));
        return true;
    }

    template <typename Operation>
    bool Binary(Operation operation)
    {
        cValue right = Pop();
        cValue left = Pop();
        return Push(operation(left, right));
    }

    void Note(const std::string& line) const
    {
        if (Hooks.Trace)
            Hooks.Trace(line);
    }

    bool DoAction(uint8_t code, cBitReader& data, size_t& position, size_t length);
    bool DoObjectAction(uint8_t code, cBitReader& data, size_t& position, size_t length);
    bool DefineFunction(uint8_t code, cBitReader& data, size_t& position, size_t length);
    std::vector<cValue> PopArguments();
    // Calls a function on thisValue; false when the call had to be abandoned.
    bool Call(const cValue& function, const cValue& thisValue, std::vector<cValue> arguments, cValue& result);
    // Runs a constructor on a new object whose prototype is its "prototype".
    bool Construct(const cValue& constructor, std::vector<cValue> arguments, cValue& result);
    // A property of an object, or of the prototype of a text, number or boolean.
    cValue Member(const cValue& subject, const std::string& name);
    cMovieClip& Here() { return Target != nullptr ? *Target : Original; }
    cValue Variable(const std::string& name);
    void SetVariableHere(const std::string& name, const cValue& value, bool local);
    bool PushValues(cBitReader& data);
    void ReadConstantPool(cBitReader& data);
    void GetUrl(const std::string& url, const std::string& target);
    void GotoFrame(cMovieClip* clip, int frame, bool play);
    void GotoExpression(const cValue& frame, bool play);

    const cInterpreter& Interpreter;
    const sScriptHooks& Hooks;
    cMovieClip& Original;
    cMovieClip* Target;  // the clip frame actions act on; null after a bad SetTarget
    std::vector<cValue> Stack;
    std::vector<std::string> Constants;
    cValue Registers[RegisterCount];
    const uint8_t* Block = nullptr;  // the action block being run
    size_t& Executed;
    int Depth;
    bool Returned = false;
};

bool cRun::Execute(const uint8_t* actions, size_t length)
{
    Block = actions;
    size_t position = 0;
    while (position < length && !Returned) {
        if (++Executed > ActionBudget) {
            Note("A script ran too long and was stopped.");
            return false;
        }
        uint8_t code = actions[position++];
        if (code == 0)
            return true;
        size_t dataLength = 0;
        if (code >= 0x80) {
            if (length - position < 2)
                return false;
            dataLength = actions[position] | (actions[position + 1] << 8);
            position += 2;
            if (dataLength > length - position)
                return false;
        }
        cBitReader data(actions + position, dataLength);
        position += dataLength;
        if (!DoAction(code, data, position, length))
            return false;
    }
    return true;
}

bool cRun::PushValues(cBitReader& data)
{
    while (data.Remaining() > 0) {
        uint8_t type = data.U8();
        cValue value;
        switch (type) {
        case 0:
            value = cValue::String(ReadString(data));
            break;
        case 1: {
            uint32_t bits = data.U32();
            float number;
            memcpy(&number, &bits, sizeof number);
            value = cValue::Number(number);
            break;
        }
        case 2:
            value = cValue::Null();
            break;
        case 3:
            break;
        case 4: {
            uint8_t index = data.U8();
            value = index < RegisterCount ? Registers[index] : cValue();
            break;
        }
        case 5:
            value = cValue::Boolean(data.U8() != 0);
            break;
        case 6: {
            // Stored as two 32-bit halves, the high half first.
            uint64_t high = data.U32();
            uint64_t low = data.U32();
            uint64_t bits = (high << 32) | low;
            double number;
            memcpy(&number, &bits, sizeof number);
            value = cValue::Number(number);
            break;
        }
        case 7:
            value = cValue::Number(static_cast<int32_t>(data.U32()));
            break;
        case 8:
        case 9: {
            uint16_t index = type == 8 ? data.U8() : data.U16();
            value = index < Constants.size() ? cValue::String(Constants[index]) : cValue();
            break;
        }
        default:
            return false;
        }
        if (data.Overrun() || !Push(std::move(value)))
            return false;
    }
    return true;
}

void cRun::ReadConstantPool(cBitReader& data)
{
    uint16_t count = data.U16();
    Constants.clear();
    for (uint16_t i = 0; i < count && data.Remaining() > 0; ++i)
        Constants.push_back(ReadString(data));
}

void cRun::GetUrl(const std::string& url, const std::string& target)
{
    if (StartsWithIgnoringCase(url, "FSCommand:")) {
        if (Hooks.FSCommand)
            Hooks.FSCommand(url.substr(strlen("FSCommand:")), target);
        return;
    }
    Note("The player opens no addresses: " + url + " (target \"" + target + "\")");
}

void cRun::GotoFrame(cMovieClip* clip, int frame, bool play)
{
    if (clip == nullptr || frame < 0 || frame >= clip->FrameCount())
        return;
    clip->GotoFrame(frame);
    clip->Playing = play;
}

// A frame number (1-based) or a label, optionally "target:frame".
void cRun::GotoExpression(const cValue& frame, bool play)
{
    cMovieClip* clip = Target;
    if (frame.Is(eValueKind::String)) {
        std::string text = frame.AsString();
        size_t colon = text.rfind(':');
        if (colon != std::string::npos) {
            clip = Target != nullptr ? cInterpreter::ResolveTarget(*Target, text.substr(0, colon)) : nullptr;
            text = text.substr(colon + 1);
        }
        if (clip == nullptr)
            return;
        double number = ToNumber(cValue::String(text), Version());
        int label = clip->TimelineOf().FrameOfLabel(text);
        GotoFrame(clip, label >= 0 ? label : FrameIndex(number), play);
        return;
    }
    GotoFrame(clip, FrameIndex(ToInteger(frame, Version())), play);
}

bool cRun::DoAction(uint8_t code, cBitReader& data, size_t& position, size_t length)
{
    using namespace ActionOp;
    const int version = Version();
    switch (code) {
    case Action::NextFrame:
    case Action::PrevFrame:
        if (Target != nullptr)
            Target->StepFrame(code == Action::NextFrame ? 1 : -1);
        return true;
    case Action::Play:
    case Action::Stop:
        if (Target != nullptr)
            Target->Playing = code == Action::Play;
        return true;
    case Action::GotoFrame:
        GotoFrame(Target, data.U16(), false);
        return true;
    case Action::GotoLabel:
        if (Target != nullptr)
            GotoFrame(Target, Target->TimelineOf().FrameOfLabel(ReadString(data)), false);
        return true;
    case Action::GotoFrame2: {
        uint8_t flags = data.U8();
        uint16_t bias = (flags & 0x02) ? data.U16() : 0;
        cValue frame = Pop();
        if (!frame.Is(eValueKind::String) && bias != 0)
            frame = cValue::Number(ToNumber(frame, version) + bias);
        GotoExpression(frame, (flags & 0x01) != 0);
        return true;
    }
    case Action::SetTarget: {
        std::string path = ReadString(data);
        Target = path.empty() ? &Original : cInterpreter::ResolveTarget(Original, path);
        return true;
    }
    case Action::SetTarget2: {
        std::string path = ToString(Pop(), version);
        Target = path.empty() ? &Original : cInterpreter::ResolveTarget(Original, path);
        return true;
    }
    case Action::GetURL: {
        std::string url = ReadString(data);
        GetUrl(url, ReadString(data));
        return true;
    }
    case Action::GetURL2: {
        std::string target = ToString(Pop(), version);
        GetUrl(ToString(Pop(), version), target);
        return true;
    }
    case Action::Push:
        return PushValues(data);
    case Action::Pop:
        Pop();
        return true;
    case Action::PushDuplicate: {
        cValue top = Pop();
        return Push(top) && Push(top);
    }
    case Action::StackSwap: {
        cValue top = Pop();
        cValue below = Pop();
        return Push(top) && Push(below);
    }
    case Action::ConstantPool:
        ReadConstantPool(data);
        return true;
    case Action::StoreRegister: {
        uint8_t index = data.U8();
        if (index < RegisterCount)
            Registers[index] = Stack.empty() ? cValue() : Stack.back();
        return true;
    }
    case Action::Add:
        return Binary([&](const cValue& a, const cValue& b) { return ActionOp::Add(a, b, version); });
    case Action::Subtract:
        return Binary([&](const cValue& a, const cValue& b) { return Subtract(a, b, version); });
    case Action::Multiply:
        return Binary([&](const cValue& a, const cValue& b) { return Multiply(a, b, version); });
    case Action::Divide:
        return Binary([&](const cValue& a, const cValue& b) { return Divide(a, b, version); });
    case Action::Modulo:
        return Binary([&](const cValue& a, const cValue& b) { return ActionOp::Modulo(a, b, version); });
    case Action::Add2:
        return Binary([&](const cValue& a, const cValue& b) { return ActionOp::Add2(a, b, version); });
    case Action::Equals:
        return Binary([&](const cValue& a, const cValue& b) { return ActionOp::Equals(a, b, version); });
    case Action::Equals2:
        return Binary([&](const cValue& a, const cValue& b) { return ActionOp::Equals2(a, b, version); });
    case Action::StrictEquals:
        return Binary([&](const cValue& a, const cValue& b) { return ActionOp::StrictEquals(a, b); });
    case Action::Less:
        return Binary([&](const cValue& a, const cValue& b) { return ActionOp::Less(a, b, version); });
    case Action::Less2:
        return Binary([&](const cValue& a, const cValue& b) { return ActionOp::Less2(a, b, version); });
    case Action::Greater:
        return Binary([&](const cValue& a, const cValue& b) { return ActionOp::Greater(a, b, version); });
    case Action::And:
        return Binary([&](const cValue& a, const cValue& b) { return ActionOp::And(a, b, version); });
    case Action::Or:
        return Binary([&](const cValue& a, const cValue& b) { return ActionOp::Or(a, b, version); });
    case Action::Not:
        return Push(ActionOp::Not(Pop(), version));
    case Action::BitAnd:
        return Binary([&](const cValue& a, const cValue& b) { return BitAnd(a, b, version); });
    case Action::BitOr:
        return Binary([&](const cValue& a, const cValue& b) { return BitOr(a, b, version); });
    case Action::BitXor:
        return Binary([&](const cValue& a, const cValue& b) { return BitXor(a, b, version); });
    case Action::BitLShift:
        return Binary([&](const cValue& a, const cValue& b) { return LShift(a, b, version); });
    case Action::BitRShift:
        return Binary([&](const cValue& a, const cValue& b) { return RShift(a, b, version); });
    case Action::BitURShift:
        return Binary([&](const cValue& a, const cValue& b) { return URShift(a, b, version); });
    case Action::StringAdd:
        return Binary([&](const cValue& a, const cValue& b) { return ActionOp::StringAdd(a, b, version); });
    case Action::StringEquals:
        return Binary([&](const cValue& a, const cValue& b) { return ActionOp::StringEquals(a, b, version); });
    case Action::StringLess:
        return Binary([&](const cValue& a, const cValue& b) { return ActionOp::StringLess(a, b, version); });
    case Action::StringGreater:
        return Binary([&](const cValue& a, const cValue& b) { return ActionOp::StringGreater(a, b, version); });
    case Action::StringLength:
        return Push(ActionOp::StringLength(Pop(), version));
    case Action::MBStringLength:
        return Push(ActionOp::MBStringLength(Pop(), version));
    case Action::StringExtract:
    case Action::MBStringExtract: {
        cValue count = Pop();
        cValue index = Pop();
        cValue text = Pop();
        return Push(code == Action::StringExtract ? ActionOp::StringExtract(text, index, count, version)
                                                  : ActionOp::MBStringExtract(text, index, count, version));
    }
    case Action::ToInteger:
        return Push(cValue::Number(::ToInteger(Pop(), version)));
    case Action::ToNumber:
        return Push(cValue::Number(::ToNumber(Pop(), version)));
    case Action::ToString:
        return Push(cValue::String(::ToString(Pop(), version)));
    case Action::TypeOf:
        return Push(ActionOp::TypeOf(Pop()));
    case Action::Increment:
    case Action::Decrement:
        return Push(cValue::Number(::ToNumber(Pop(), version) + (code == Action::Increment ? 1 : -1)));
    case Action::CharToAscii: {
        std::string text = ::ToString(Pop(), version);
        return Push(text.empty() ? cValue::Number(NAN) : cValue::Number(static_cast<unsigned char>(text[0])));
    }
    case Action::AsciiToChar:
        return Push(cValue::String(std::string(1, static_cast<char>(::ToInt32(Pop(), version) & 0xFF))));
    case Action::GetVariable:
        return Push(Variable(::ToString(Pop(), version)));
    case Action::SetVariable:
    case Action::DefineLocal: {
        cValue value = Pop();
        SetVariableHere(::ToString(Pop(), version), value, code == Action::DefineLocal);
        return true;
    }
    case Action::GetProperty: {
        int property = static_cast<int>(::ToInt32(Pop(), version));
        std::string path = ::ToString(Pop(), version);
        cMovieClip* clip = path.empty() ? Target : cInterpreter::ResolveTarget(Original, path);
        return Push(clip != nullptr ? GetClipProperty(*clip, property, version) : cValue());
    }
    case Action::SetProperty: {
        cValue value = Pop();
        int property = static_cast<int>(::ToInt32(Pop(), version));
        std::string path = ::ToString(Pop(), version);
        cMovieClip* clip = path.empty() ? Target : cInterpreter::ResolveTarget(Original, path);
        if (clip != nullptr)
            SetClipProperty(*clip, property, value, version);
        return true;
    }
    case Action::Trace:
        Note(::ToString(Pop(), version));
        return true;
    case Action::GetTime:
        return Push(cValue::Number(Hooks.Time ? Hooks.Time() : 0));
    case Action::RandomNumber: {
        double limit = ::ToInteger(Pop(), version);
        uint32_t bound = limit >= 1 && limit < 4294967296.0 ? static_cast<uint32_t>(limit) : 1;
        return Push(cValue::Number(Hooks.Random ? Hooks.Random(bound) : 0));
    }
    case Action::Jump:
    case Action::If: {
        int16_t offset = data.S16();
        if (code == Action::If && !::ToBoolean(Pop(), version))
            return true;
        // Branch targets must stay inside the block.
        int64_t target = static_cast<int64_t>(position) + offset;
        if (target < 0 || target > static_cast<int64_t>(length)) {
            Note("A script branched outside its block and was stopped.");
            return false;
        }
        position = static_cast<size_t>(target);
        return true;
    }
    default:
        return DoObjectAction(code, data, position, length);
    }
}

cValue cRun::Variable(const std::string& name)
{
    const int version = Version();
    if (Locals != nullptr) {
        if (const cValue* local = Locals->Find(name, version))
            return *local;
    }
    if (name.find_first_of(":/.") == std::string::npos) {
        if (SameText(name, "this", version))
            return cValue::Object(Here().Variables);
        if (SameText(name, "_global", version))
            return cValue::Object(Interpreter.Globals);
        if (const cValue* value = Here().Variables->Lookup(name, version))
            return *value;
        cMovieClip* clip = name.empty() ? nullptr : cInterpreter::ResolveTarget(Here(), name);
        if (clip != nullptr)
            return cValue::Object(clip->Variables);
        return Interpreter.Globals->Get(name, version);
    }
    return Interpreter.GetVariable(Here(), name);
}

void cRun::SetVariableHere(const std::string& name, const cValue& value, bool local)
{
    if (Locals != nullptr && (local || Locals->Has(name, Version())))
        Locals->Set(name, value, Version());
    else
        Interpreter.SetVariable(Here(), name, value);
}

std::vector<cValue> cRun::PopArguments()
{
    double count = ::ToInteger(Pop(), Version());
    size_t n = count > 0 ? static_cast<size_t>(std::min<double>(count, static_cast<double>(Stack.size()))) : 0;
    std::vector<cValue> arguments;
    for (size_t i = 0; i < n; ++i)
        arguments.push_back(Pop());
    return arguments;
}

bool cRun::Call(const cValue& function, const cValue& thisValue, std::vector<cValue> arguments, cValue& result)
{
    result = cValue();
    if (!function.Is(eValueKind::Object) || !function.AsObject()->IsCallable())
        return true;  // calling what is no function gives undefined
    if (Depth + 1 >= MaxCallDepth) {
        Note("Scripts called functions too deeply and were stopped.");
        return false;
    }
    const cObject& callee = *function.AsObject();
    if (callee.Native) {
        bool abandoned = false;
        sNativeCall call{thisValue, std::move(arguments), Version(), Hooks, &Here(),
                         [this, &abandoned](const cValue& function, const cValue& self, std::vector<cValue> inner,
                                            cValue& innerResult) {
                             abandoned = abandoned || !Call(function, self, std::move(inner), innerResult);
                             return !abandoned;
                         }};
        result = callee.Native(call);
        return !abandoned;
    }
    const sFunctionCode& code = *callee.Code;
    cRun inner(Interpreter, Hooks, Original, Executed, Depth + 1);
    inner.Locals = std::make_shared<cObject>();
    for (size_t i = 0; i < code.Parameters.size(); ++i)
        inner.Locals->Set(code.Parameters[i], i < arguments.size() ? arguments[i] : cValue(), Version());
    if (thisValue.Is(eValueKind::Object))
        inner.Locals->Set("this", thisValue, Version());
    if (!inner.Execute(code.Actions, code.Length))
        return false;
    result = inner.Result;
    return true;
}

bool cRun::Construct(const cValue& constructor, std::vector<cValue> arguments, cValue& result)
{
    tObjectRef prototype;
    if (constructor.Is(eValueKind::Object)) {
        cValue found = constructor.AsObject()->Get("prototype", Version());
        if (found.Is(eValueKind::Object))
            prototype = found.AsObject();
    }
    auto object = std::make_shared<cObject>(eObjectKind::Object, prototype);
    cValue made = cValue::Object(object);
    if (!Call(constructor, made, std::move(arguments), result))
        return false;
    // A constructor that returns an object of its own makes that one.
    if (!result.Is(eValueKind::Object))
        result = made;
    return true;
}

cValue cRun::Member(const cValue& subject, const std::string& name)
{
    const int version = Version();
    if (subject.Is(eValueKind::Object))
        return subject.AsObject()->Get(name, version);
    const char* constructor = nullptr;
    switch (subject.Kind()) {
    case eValueKind::String:
        if (SameText(name, "length", version))
            return cValue::Number(static_cast<double>(subject.AsString().size()));
        constructor = "String";
        break;
    case eValueKind::Number:
        constructor = "Number";
        break;
    case eValueKind::Boolean:
        constructor = "Boolean";
        break;
    default:
        return cValue();
    }
    tObjectRef prototype = PrototypeOf(*Interpreter.Globals, constructor, version);
    return prototype != nullptr ? prototype->Get(name, version) : cValue();
}

bool cRun::DefineFunction(uint8_t code, cBitReader& data, size_t& position, size_t length)
{
    auto function = std::make_shared<sFunctionCode>();
    std::string name = ReadString(data);
    uint16_t count = data.U16();
    if (code == Action::DefineFunction2)
        data.Skip(3);  // register count and flags: parameters go to variables here
    for (uint16_t i = 0; i < count && !data.Overrun(); ++i) {
        if (code == Action::DefineFunction2)
            data.U8();  // the register a parameter could live in
        function->Parameters.push_back(ReadString(data));
    }
    uint16_t size = data.U16();
    if (data.Overrun() || size > length - position)
        return false;
    function->Actions = Block + position;
    function->Length = size;
    position += size;  // the body follows the definition
    auto object = std::make_shared<cObject>(eObjectKind::Function);
    object->Code = function;
    if (name.empty())
        return Push(cValue::Object(object));
    SetVariableHere(name, cValue::Object(object), Locals != nullptr);
    return true;
}

bool cRun::DoObjectAction(uint8_t code, cBitReader& data, size_t& position, size_t length)
{
    const int version = Version();
    switch (code) {
    case Action::DefineFunction:
    case Action::DefineFunction2:
        return DefineFunction(code, data, position, length);
    case Action::Return:
        Result = Pop();
        Returned = true;
        return true;
    case Action::CallFunction: {
        std::string name = ::ToString(Pop(), version);
        std::vector<cValue> arguments = PopArguments();
        cValue result;
        return Call(Variable(name), cValue(), std::move(arguments), result) && Push(result);
    }
    case Action::CallMethod: {
        std::string name = ::ToString(Pop(), version);
        cValue object = Pop();
        std::vector<cValue> arguments = PopArguments();
        cValue method = name.empty() ? object : Member(object, name);
        cValue result;
        return Call(method, object, std::move(arguments), result) && Push(result);
    }
    case Action::GetMember: {
        std::string name = ::ToString(Pop(), version);
        cValue object = Pop();
        return Push(Member(object, name));
    }
    case Action::SetMember: {
        cValue value = Pop();
        std::string name = ::ToString(Pop(), version);
        cValue object = Pop();
        if (object.Is(eValueKind::Object))
            object.AsObject()->Set(name, value, version);
        return true;
    }
    case Action::Delete: {
        std::string name = ::ToString(Pop(), version);
        cValue object = Pop();
        return Push(cValue::Boolean(object.Is(eValueKind::Object) && object.AsObject()->Delete(name, version)));
    }
    case Action::Delete2: {
        std::string name = ::ToString(Pop(), version);
        bool deleted = (Locals != nullptr && Locals->Delete(name, version)) ||
                       Here().Variables->Delete(name, version);
        return Push(cValue::Boolean(deleted));
    }
    case Action::Enumerate:
    case Action::Enumerate2: {
        // A null marks the end of the names, which follow it on the stack.
        cValue subject = code == Action::Enumerate ? Variable(::ToString(Pop(), version)) : Pop();
        if (!Push(cValue::Null()))
            return false;
        if (subject.Is(eValueKind::Object)) {
            for (const std::string& name : subject.AsObject()->Names()) {
                if (!Push(cValue::String(name)))
                    return false;
            }
        }
        return true;
    }
    case Action::TargetPath: {
        cValue subject = Pop();
        cMovieClip* clip = subject.Is(eValueKind::Object) ? subject.AsObject()->Clip : nullptr;
        return Push(clip != nullptr ? cValue::String(TargetPath(*clip)) : cValue());
    }
    case Action::InitObject: {
        auto object = std::make_shared<cObject>();
        double count = ::ToInteger(Pop(), version);
        for (double i = 0; i < count && !Stack.empty(); ++i) {
            cValue value = Pop();
            object->Set(::ToString(Pop(), version), value, version);
        }
        return Push(cValue::Object(object));
    }
    case Action::InitArray: {
        std::vector<cValue> items = PopArguments();
        cValue array;
        return Construct(Variable("Array"), {}, array) && FillArray(array, items) && Push(array);
    }
    case Action::NewObject: {
        cValue constructor = Variable(::ToString(Pop(), version));
        std::vector<cValue> arguments = PopArguments();
        cValue made;
        return Construct(constructor, std::move(arguments), made) && Push(made);
    }
    default:
        return true;  // actions this player does not know are skipped
    }
}

}  // namespace

cInterpreter::cInterpreter(int version, sScriptHooks hooks)
    : Version(version), Globals(MakeGlobalObject(version)), Hooks(std::move(hooks))
{
}

bool cInterpreter::Run(cMovieClip& clip, const uint8_t* actions, size_t length)
{
    size_t executed = 0;
    cRun run(*this, Hooks, clip, executed, 0);
    return run.Execute(actions, length);
}

cMovieClip* cInterpreter::ResolveTarget(cMovieClip& clip, const std::string& path)
{
    cMovieClip* current = &clip;
    size_t start = 0;
    if (!path.empty() && path[0] == '/') {
        current = &RootOf(clip);
        start = 1;
    }
    while (current != nullptr && start < path.size()) {
        size_t end = path.find_first_of("/.", start);
        std::string part = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part == "_root")
            current = &RootOf(*current);
        else if (part == "_parent" || part == "..")
            current = current->Parent;
        else if (!part.empty())
            current = current->ChildNamed(part);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return current;
}

cValue cInterpreter::GetVariable(cMovieClip& clip, const std::string& name) const
{
    size_t colon = name.rfind(':');
    cMovieClip* owner = colon == std::string::npos ? &clip : ResolveTarget(clip, name.substr(0, colon));
    if (owner == nullptr)
        return cValue();
    return owner->Variables->Get(colon == std::string::npos ? name : name.substr(colon + 1), Version);
}

void cInterpreter::SetVariable(cMovieClip& clip, const std::string& name, const cValue& value) const
{
    size_t colon = name.rfind(':');
    cMovieClip* owner = colon == std::string::npos ? &clip : ResolveTarget(clip, name.substr(0, colon));
    if (owner != nullptr)
        owner->Variables->Set(colon == std::string::npos ? name : name.substr(colon + 1), value, Version);
}
