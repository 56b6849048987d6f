#pragma once
// The words the demo's movie scripts are written in, on top of the movie
// writer's actions and expressions: arithmetic, comparisons, conditions,
// loops and the movie commands. Expressions push one value; statements
// leave the stack as they found it.
#include <string>
#include <vector>

#include "movie_writer/action_writer.h"
#include "movie_writer/script_expressions.h"

struct sScript : sScriptExpressions {
    static std::string Multiply(const std::string& left, const std::string& right)
    {
        return left + right + Op(0x0C);
    }
    static std::string Divide(const std::string& left, const std::string& right) { return left + right + Op(0x0D); }
    static std::string Greater(const std::string& left, const std::string& right)
    {
        return left + right + Op(0x67);
    }
    static std::string Modulo(const std::string& left, const std::string& right) { return left + right + Op(0x3F); }
    static std::string And(const std::string& left, const std::string& right) { return left + right + Op(0x10); }
    static std::string Or(const std::string& left, const std::string& right) { return left + right + Op(0x11); }
    static std::string Not(const std::string& value) { return value + Op(0x12); }
    static std::string ToNumber(const std::string& value) { return value + Op(0x4A); }

    // if (condition) body
    static std::string If(const std::string& condition, const std::string& body)
    {
        return Not(condition) + Branch(0x9D, Offset(body)) + body;
    }
    // if (condition) then else otherwise
    static std::string IfElse(const std::string& condition, const std::string& then, const std::string& otherwise)
    {
        std::string thenPart = then + Branch(0x99, Offset(otherwise));
        return Not(condition) + Branch(0x9D, Offset(thenPart)) + thenPart + otherwise;
    }
    // while (condition) body: the test, the body, a jump back to the test.
    static std::string While(const std::string& condition, const std::string& body)
    {
        std::string loop = Not(condition) + Branch(0x9D, Offset(body) + BranchSize) + body;
        return loop + Branch(0x99, static_cast<int16_t>(-Offset(loop) - BranchSize));
    }

    // name = name + amount
    static std::string Increase(const std::string& name, const std::string& amount)
    {
        return SetVar(name, Add(GetVar(name), amount));
    }
    // Evaluates an expression for its effect only.
    static std::string Discard(const std::string& value) { return value + Op(0x17); }

    static std::string MathCall(const std::string& function, const std::vector<std::string>& arguments)
    {
        return Method(GetVar("Math"), function, arguments);
    }
    static std::string IsKeyDown(int code) { return Method(GetVar("Key"), "isDown", {PushInt(code)}); }

    static std::string Stop() { return Op(0x07); }
    // Tells the screen saver that the movie is over, so that it plays the next one.
    static std::string Quit() { return GetUrl("FSCommand:quit", ""); }

private:
    static constexpr int16_t BranchSize = 5;  // a Jump or If action with its offset

    static int16_t Offset(const std::string& actions) { return static_cast<int16_t>(actions.size()); }
};
