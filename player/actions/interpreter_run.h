#pragma once
// The state of one run of an action block: the interpreter's own header,
// shared by its files. interpreter.cpp holds the loop and the stack actions;
// each interpreter_*.cpp carries out one group of actions.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "player/actions/clip_paths.h"
#include "player/actions/converter.h"
#include "player/actions/host_object.h"
#include "player/actions/interpreter.h"
#include "player/swf/bit_reader.h"

// Prototype chains longer than this are taken to be cycles.
constexpr int MaxPrototypeSteps = 256;

// What counts as one action of the budget besides the actions themselves:
// copying this many bytes of text, or making this many array elements.
constexpr size_t TextBytesPerAction = 256;
constexpr size_t ElementsPerAction = 4;

// How a stretch of actions ended.
enum class eFlow {
    Next,     // ran to its end, or branched out of it
    Return,   // Return, or End
    Throw,    // threw a value that no try block inside the stretch caught
    Abandon,  // reached a limit, or the actions are damaged
};

// What a run shares with every call and block it opens.
struct sRunLimits {
    size_t Executed = 0;  // actions run
    int Nesting = 0;        // script calls, frame calls, with blocks and try blocks open
    int NativeNesting = 0;  // calls of player functions open
};

// A function a script defined: its code as objects keep it, and what a call
// needs besides. Only the interpreter makes function code, so every
// sFunctionCode an object holds is one of these.
struct sScriptFunction : sFunctionCode {
    // DefineFunction2 gives a function a register file of its own, may put
    // parameters into registers (register 0: a local variable instead) and
    // preloads or suppresses the names in Flags.
    bool OwnRegisters = false;
    uint8_t RegisterCount = 0;
    uint16_t Flags = 0;
    std::vector<uint8_t> ParameterRegisters;
    // The constant pool, the with objects and enclosing functions' variables,
    // and the clip's variables where the function was defined.
    std::shared_ptr<const std::vector<std::string>> Constants;
    std::vector<tObjectRef> Scope;
    std::weak_ptr<cObject> Home;
};

// What a "super" value stands for, kept with the object so that it works
// wherever the value goes, after its call too: the "this" of the call that
// made it, and the prototype its methods are found above. Methods found
// through it run on that "this"; calling it runs the constructor of the
// class above.
class cSuperReference : public cHostObject {
public:
    cSuperReference(cValue self, tObjectRef holder) : This(std::move(self)), Holder(std::move(holder)) {}
    bool Get(const std::string&, int, cValue&) override { return false; }
    bool Set(const std::string&, const cValue&, int) override { return false; }

    const cValue This;
    const tObjectRef Holder;
};

class cRun {
public:
    // limits is shared with the run that started this one, if any.
    cRun(cInterpreter& interpreter, const sScriptHooks& hooks, cMovieClip& clip, sRunLimits& limits);

    // Runs a whole block of actions.
    eFlow Execute(const uint8_t* actions, size_t length);
    // Exchanges the run's stack with stack.
    void SwapStack(std::vector<cValue>& stack) { Stack.swap(stack); }

    // A value as text, calling its toString.
    std::string Text(const cValue& value) const { return Convert.Text(value); }

    // A variable by name, which may hold a path.
    cValue Variable(const std::string& name);
    void SetVariable(const std::string& name, const cValue& value);

    // Calls from outside the actions: a function on thisValue, or a method
    // of object by name (a blank name calls object itself).
    eFlow CallFunction(const cValue& function, const cValue& thisValue, std::vector<cValue> arguments,
                       cValue& result)
    {
        return Call(function, thisValue, std::move(arguments), result);
    }
    eFlow CallMethodOf(const cValue& object, const cValue& name, std::vector<cValue> arguments, cValue& result)
    {
        return CallMethod(object, name, std::move(arguments), result);
    }
    // Runs a constructor on an object made already, as "new" runs it on
    // the object it makes: "super" inside starts at its prototype.
    eFlow ConstructOn(const cValue& constructor, const cValue& made, std::vector<cValue> arguments,
                      cValue& result);
    // Gives an object what `new` gives the objects it makes: its constructor.
    void MarkConstructed(const cValue& constructor, cObject& made);
    // The "prototype" of a function, made when a script function has none yet.
    tObjectRef PrototypeOfFunction(const cValue& function);

    cValue This;    // the clip's variables, or the object a method was called on
    cValue Result;  // what Return gave
    cValue Thrown;  // the value thrown while the flow is Throw

private:
    int Version() const { return Interpreter.Version; }
    // The target, or the main timeline while there is none.
    cMovieClip& Here() { return Target != nullptr ? *Target : MainTimelineOf(Original); }
    // The clip whose variables names without a path reach: the target, or
    // the main timeline once the target has left the stage.
    cMovieClip& VariablesClip();
    // After a call: whether the script's own clip has left the stage since
    // the script started, which ends the script (as a Return of undefined).
    bool ClipLeft();
    void Note(const std::string& line) const;
    void Trace(const std::string& line) const;
    static eFlow Continue(bool ok) { return ok ? eFlow::Next : eFlow::Abandon; }

    // The loop (interpreter.cpp): runs actions from position while it stays
    // inside start and end; position is where it stopped.
    eFlow RunRange(size_t& position, size_t start, size_t end);
    eFlow DoAction(uint8_t code, cBitReader& data, size_t& position);
    // Opens a call or block inside this run; false (with a note) past the limit.
    bool Enter(const char* what);
    // Opens a call of function; false past the limit, which stops the
    // movie's scripts (those running end, and none runs after them), and
    // once they have been stopped.
    bool EnterCall(const cValue& function);
    // Whether a call of function stays inside the limit. A call that the
    // player makes for a conversion or a player function, past the limit,
    // is not made at all: the player goes on as with a method missing.
    bool CallHasRoom(const cValue& function) const;
    // Whether the scope chain has room for one more object; notes when not.
    bool ScopeHasRoom(const char* what);
    void Leave() { --Limits.Nesting; }

    // The stack (interpreter.cpp).
    cValue Pop();
    bool Push(cValue value);
    std::vector<cValue> PopArguments();
    std::optional<eFlow> DoStackAction(uint8_t code, cBitReader& data);
    bool PushValues(cBitReader& data);
    void ReadConstantPool(cBitReader& data);

    // Operators on values (interpreter_operators.cpp).
    std::optional<eFlow> DoOperatorAction(uint8_t code);
    template <typename Operation>
    eFlow Binary(Operation operation);
    // Pushes what an action computed with Convert, unless a method that
    // Convert called threw or was abandoned: then the action ends so.
    eFlow Finish(cValue result);
    // How the calls Convert made ended; resets it for the next action.
    eFlow TakePending();

    // The timeline, clips and the world outside (interpreter_movie.cpp).
    std::optional<eFlow> DoMovieAction(uint8_t code, cBitReader& data);
    void GetUrl(const std::string& url, const std::string& target);
    void GotoFrame(cMovieClip* clip, int frame, bool play);
    // The clip and the frame of "frame" or "path:frame"; false when there is none.
    bool FrameReference(const cValue& frame, cMovieClip*& clip, int& index);
    eFlow CallFrame(const cValue& frame);
    // SetTarget's path: the clip later frame actions act on.
    void SetTarget(const std::string& path);
    // The clip GetProperty and SetProperty name by a path.
    cMovieClip* PropertyClip(const std::string& path);
    void CloneSprite(const std::string& source, const std::string& name, const cValue& depth);

    // Variables, members and paths (interpreter_names.cpp).
    std::optional<eFlow> DoNameAction(uint8_t code);
    void DefineLocal(const std::string& name, const cValue* value);
    bool DeleteVariable(const std::string& name);
    // A name without a path through the scope chain.
    cValue PlainVariable(const std::string& name);
    // The innermost with object or function variables that has name, or null.
    tObjectRef ScopeHolding(const std::string& name);
    // The innermost with object or function variables that has name as its
    // own, which an assignment of name sets; or null.
    tObjectRef ScopeAssigned(const std::string& name);
    // "this", "_global", "super", "_root", "_parent", "_level0".
    bool SpecialName(const std::string& name, cValue& value);
    // The value a target path names ("/", "a/b", "_root.a", "a:b", "..",
    // "this.a"), its steps read as SplitTargetPath reads them. A path that
    // starts with a name is tried from each scope that has the name,
    // innermost first, until one leads through objects to the end; with
    // member, until the object there has a value of that name, which is the
    // result.
    cValue PathValue(const std::string& path, const std::string* member = nullptr, cValue* holder = nullptr);
    // A name with a path ("a.b.f", "/a:f"): the member it names, and in
    // holder the object the path leads to. False for a name without a path.
    bool PathMember(const std::string& name, cValue& value, cValue& holder);
    // The object names[from…] lead to from start; undefined where a step
    // finds no object.
    cValue WalkPath(cValue start, const std::vector<std::string>& names, size_t from);
    // The clip a path of names and slashes alone ("a/b", "/a") names, or undefined.
    cValue SlashPathClip(const std::string& path);
    // The innermost clip of the scope chain: a with clip, or the target.
    cMovieClip& InnermostClip();
    // One step of a path: a clip's child of that name before its members.
    cValue PathStep(const cValue& current, const std::string& name);
    // What a target path names from start through the display list and
    // the members of the clips on the way (a clip, a text field, …), or
    // undefined; an empty path names start.
    cValue TargetValue(const std::string& path, cMovieClip& start);
    // The clip a target path names from start, or null.
    cMovieClip* TargetClip(const std::string& path, cMovieClip& start);
    // Members of objects, of clips (children, _x, …) and of the prototype of a
    // text, number or boolean. FindMember says whether there is one.
    bool FindMember(const cValue& subject, const std::string& name, cValue& value);
    // From version 6 on a text, number or Boolean reads its members from an
    // object the global constructor of its kind makes of it. Whether a
    // script replaced that constructor; value is then the member of what
    // the replacement made (undefined when it is no function).
    bool MemberThroughReplacedConstructor(const cValue& subject, const std::string& name, cValue& value);
    cValue Member(const cValue& subject, const std::string& name);
    void SetMember(const cValue& subject, const std::string& name, const cValue& value);

    // Properties with accessors and watchers (interpreter_properties.cpp).
    // A call that does not end normally interrupts the action that made it.
    // Reads a property with accessors for subject (found on it or a prototype).
    cValue GetThroughAccessors(const tObjectRef& subject, const std::string& name,
                               std::shared_ptr<sAccessors> accessors);
    // Assigns an object's member after its watcher, through accessors where
    // the object or a prototype has them.
    void AssignMember(const tObjectRef& object, const std::string& name, cValue value);
    // What a watcher of name makes of value; value itself when none runs.
    cValue Watched(const tObjectRef& object, const std::string& name, const cValue& value);
    // Whether the accessors' and the object's watcher's calls of name nest
    // as deep as they may: reads and writes then reach the value directly.
    bool AccessorsBusy(const cObject& object, const std::string& name, const sAccessors* accessors) const;
    // Runs an accessor or watcher, noting a flow that interrupts the action.
    cValue CallAccessor(const cValue& function, const tObjectRef& self, std::vector<cValue> arguments);
    // Looks name up on "__resolve" when the object and its prototypes lack it.
    bool Resolved(const tObjectRef& object, const std::string& name, cValue& value);

    // Functions, calls and constructors (interpreter_functions.cpp).
    std::optional<eFlow> DoFunctionAction(uint8_t code, cBitReader& data, size_t& position);
    eFlow DefineFunction(uint8_t code, cBitReader& data, size_t& position);
    // Calls function on thisValue; holder is the object the function was
    // found on, where "super" inside it starts (null: "super" finds nothing).
    eFlow Call(const cValue& function, const cValue& thisValue, std::vector<cValue> arguments, cValue& result,
               tObjectRef holder = nullptr);
    eFlow CallNative(const cObject& callee, const cValue& thisValue, std::vector<cValue> arguments, cValue& result,
                     bool constructing);
    eFlow CallScript(const cValue& function, const cValue& thisValue, const std::vector<cValue>& arguments,
                     cValue& result, tObjectRef holder, bool underNew);
    // The clip a call of a script function runs in.
    cMovieClip& CallClip(const sScriptFunction& code, const cValue& thisValue);
    // Parameters, "arguments" and DefineFunction2's preloaded registers of a call starting in this run.
    void BindArguments(const sScriptFunction& code, const std::vector<cValue>& arguments, const cValue& caller);
    cValue MakeArguments(const std::vector<cValue>& arguments, const cValue& caller);
    // A method call; a blank name calls object itself, and calls through "super" keep this run's "this".
    eFlow CallMethod(const cValue& object, const cValue& name, std::vector<cValue> arguments, cValue& result);
    // Runs a constructor on a new object whose prototype is its "prototype".
    eFlow Construct(const cValue& constructor, std::vector<cValue> arguments, cValue& result);
    // Whether an interface the class of prototype implements, or one those
    // interfaces extend, is constructor; steps bounds the walk.
    bool Implements(const tObjectRef& prototype, const cValue& constructor, int& steps);
    // "super": calls through it reach the holder's prototype with this run's "this".
    cValue SuperObject();
    // The call that "super" stands for when value is a "super" object, or null.
    static const cSuperReference* SuperOf(const cValue& value) { return HostOf<cSuperReference>(value); }
    cValue NewArray(const std::vector<cValue>& items);
    // The same, saying whether the player's own Array made it.
    cValue NewArray(const std::vector<cValue>& items, bool& builtin);

    // Objects and classes (interpreter_objects.cpp).
    std::optional<eFlow> DoObjectAction(uint8_t code);
    bool IsInstance(const cValue& object, const cValue& constructor);

    // Branches, with blocks and exceptions (interpreter_control.cpp).
    std::optional<eFlow> DoControlAction(uint8_t code, cBitReader& data, size_t& position);
    eFlow With(cBitReader& data, size_t& position);
    eFlow Try(cBitReader& data, size_t& position);

    cInterpreter& Interpreter;
    const sScriptHooks& Hooks;
    // Conversions that call valueOf and toString through Call; the first
    // call that does not end normally is kept in Pending, and no more are made.
    tInvoke Invoker;
    eFlow Pending = eFlow::Next;
    cConverter Convert;
    sRunLimits& Limits;
    cMovieClip& Original;  // the clip the script belongs to
    const bool StartedOnStage;
    // The clip frame actions act on; null after a SetTarget that found no
    // clip on the stage, when frame actions do nothing.
    cMovieClip* Target;
    std::vector<cValue> Stack;
    std::vector<cValue> Registers;
    std::shared_ptr<const std::vector<std::string>> Constants;
    // With objects and the variables of functions, innermost last; Locals is
    // the running function's own variables (null outside functions).
    std::vector<tObjectRef> Scopes;
    tObjectRef Locals;
    // For calls: the function running, where its "super" starts, and "super"
    // once made (one object per call, so that it equals itself).
    tObjectRef Callee;
    tObjectRef Holder;
    tObjectRef Super;
    // Whether the function running was called by `new`, and whether the
    // next call this run makes is the one `new` makes.
    bool UnderNew = false;
    bool NextCallUnderNew = false;
    // How a call a property read or write made ended, when not normally:
    // the action that made it ends so too.
    eFlow Interrupted = eFlow::Next;
    const uint8_t* Block = nullptr;  // the action block being run
    size_t Length = 0;
};
