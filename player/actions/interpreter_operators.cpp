// The actions that compute a value from values on the stack: arithmetic,
// comparison, logic, bits, texts and conversions.

#include "player/actions/action_codes.h"
#include "player/actions/interpreter_run.h"
#include "player/actions/operations.h"

template <typename Operation>
eFlow cRun::Binary(Operation operation)
{
    cValue right = Pop();
    cValue left = Pop();
    return Finish(operation(left, right, Convert));
}

eFlow cRun::TakePending()
{
    eFlow flow = Pending;
    Pending = eFlow::Next;
    return flow;
}

eFlow cRun::Finish(cValue result)
{
    eFlow flow = TakePending();
    return flow == eFlow::Next ? Continue(Push(std::move(result))) : flow;
}

std::optional<eFlow> cRun::DoOperatorAction(uint8_t code)
{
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
        return Binary([](const cValue& a, const cValue& b, const cConverter&) { return ActionOp::StrictEquals(a, b); });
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
        return Finish(ActionOp::Not(Pop(), Convert));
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
    case Action::MBStringLength:
        return Finish(ActionOp::StringLength(Pop(), Convert));
    case Action::StringExtract:
    case Action::MBStringExtract: {
        cValue count = Pop();
        cValue index = Pop();
        cValue text = Pop();
        return Finish(ActionOp::StringExtract(text, index, count, Convert));
    }
    case Action::ToInteger:
        return Finish(cValue::Number(Convert.Int32(Pop())));
    case Action::ToNumber:
        return Finish(cValue::Number(Convert.Number(Pop())));
    case Action::ToString:
        return Finish(cValue::String(Convert.Text(Pop())));
    case Action::TypeOf:
        return Continue(Push(ActionOp::TypeOf(Pop())));
    case Action::Increment:
    case Action::Decrement:
        return Finish(cValue::Number(Convert.Number(Pop()) + (code == Action::Increment ? 1 : -1)));
    case Action::CharToAscii:
    case Action::MBCharToAscii:
        return Finish(ActionOp::CharToAscii(Pop(), Convert));
    case Action::AsciiToChar:
    case Action::MBAsciiToChar:
        return Finish(ActionOp::AsciiToChar(Pop(), Convert));
    default:
        return std::nullopt;
    }
}
