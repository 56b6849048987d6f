// The actions that compute a value from values on the stack: arithmetic,
// comparison, logic, bits, texts and conversions.
#include <cmath>

#include "player/actions/action_codes.h"
#include "player/actions/conversions.h"
#include "player/actions/interpreter_run.h"
#include "player/actions/operations.h"

template <typename Operation>
eFlow cRun::Binary(Operation operation)
{
    cValue right = Pop();
    cValue left = Pop();
    return Continue(Push(operation(left, right, Version())));
}

std::optional<eFlow> cRun::DoOperatorAction(uint8_t code)
{
    const int version = Version();
    switch (code) {
    case Action::Add:
        return Binary(ActionOp::Add);
    case Action::Subtract:
        return Binary(ActionOp::Subtract);
    case Action::Multiply:
        return Binary(ActionOp::Multiply);
    case Action::Divide:
        return Binary(ActionOp::Divide);
    case Action::Modulo:
        return Binary(ActionOp::Modulo);
    case Action::Add2:
        return Binary(ActionOp::Add2);
    case Action::Equals:
        return Binary(ActionOp::Equals);
    case Action::Equals2:
        return Binary(ActionOp::Equals2);
    case Action::StrictEquals:
        return Binary([](const cValue& a, const cValue& b, int) { return ActionOp::StrictEquals(a, b); });
    case Action::Less:
        return Binary(ActionOp::Less);
    case Action::Less2:
        return Binary(ActionOp::Less2);
    case Action::Greater:
        return Binary(ActionOp::Greater);
    case Action::And:
        return Binary(ActionOp::And);
    case Action::Or:
        return Binary(ActionOp::Or);
    case Action::Not:
        return Continue(Push(ActionOp::Not(Pop(), version)));
    case Action::BitAnd:
        return Binary(ActionOp::BitAnd);
    case Action::BitOr:
        return Binary(ActionOp::BitOr);
    case Action::BitXor:
        return Binary(ActionOp::BitXor);
    case Action::BitLShift:
        return Binary(ActionOp::LShift);
    case Action::BitRShift:
        return Binary(ActionOp::RShift);
    case Action::BitURShift:
        return Binary(ActionOp::URShift);
    case Action::StringAdd:
        return Binary(ActionOp::StringAdd);
    case Action::StringEquals:
        return Binary(ActionOp::StringEquals);
    case Action::StringLess:
        return Binary(ActionOp::StringLess);
    case Action::StringGreater:
        return Binary(ActionOp::StringGreater);
    case Action::StringLength:
        return Continue(Push(ActionOp::StringLength(Pop(), version)));
    case Action::MBStringLength:
        return Continue(Push(ActionOp::MBStringLength(Pop(), version)));
    case Action::StringExtract:
    case Action::MBStringExtract: {
        cValue count = Pop();
        cValue index = Pop();
        cValue text = Pop();
        return Continue(Push(code == Action::StringExtract ? ActionOp::StringExtract(text, index, count, version)
                                                           : ActionOp::MBStringExtract(text, index, count, version)));
    }
    case Action::ToInteger:
        return Continue(Push(cValue::Number(::ToInteger(Pop(), version))));
    case Action::ToNumber:
        return Continue(Push(cValue::Number(::ToNumber(Pop(), version))));
    case Action::ToString:
        return Continue(Push(cValue::String(::ToString(Pop(), version))));
    case Action::TypeOf:
        return Continue(Push(ActionOp::TypeOf(Pop())));
    case Action::Increment:
    case Action::Decrement:
        return Continue(Push(cValue::Number(::ToNumber(Pop(), version) + (code == Action::Increment ? 1 : -1))));
    case Action::CharToAscii: {
        std::string text = ::ToString(Pop(), version);
        return Continue(
            Push(text.empty() ? cValue::Number(NAN) : cValue::Number(static_cast<unsigned char>(text[0]))));
    }
    case Action::AsciiToChar:
        return Continue(Push(cValue::String(std::string(1, static_cast<char>(::ToInt32(Pop(), version) & 0xFF)))));
    default:
        return std::nullopt;
    }
}
