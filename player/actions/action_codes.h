#pragma once
// The codes of the actions in a script. Codes from 0x80 on carry data of
// their own after a 16-bit length; the others take what they need from the
// stack.
#include <cstdint>

namespace Action {
constexpr uint8_t End = 0x00;
// Version 3: the timeline.
constexpr uint8_t NextFrame = 0x04, PrevFrame = 0x05, Play = 0x06, Stop = 0x07, ToggleQuality = 0x08;
constexpr uint8_t StopSounds = 0x09, GotoFrame = 0x81, GetURL = 0x83, WaitForFrame = 0x8A, SetTarget = 0x8B;
constexpr uint8_t GotoLabel = 0x8C;
// Version 4: the stack machine.
constexpr uint8_t Add = 0x0A, Subtract = 0x0B, Multiply = 0x0C, Divide = 0x0D, Equals = 0x0E, Less = 0x0F;
constexpr uint8_t And = 0x10, Or = 0x11, Not = 0x12, StringEquals = 0x13, StringLength = 0x14;
constexpr uint8_t StringExtract = 0x15, Pop = 0x17, ToInteger = 0x18, GetVariable = 0x1C, SetVariable = 0x1D;
constexpr uint8_t SetTarget2 = 0x20, StringAdd = 0x21, GetProperty = 0x22, SetProperty = 0x23;
constexpr uint8_t CloneSprite = 0x24, RemoveSprite = 0x25, Trace = 0x26, StartDrag = 0x27, EndDrag = 0x28;
constexpr uint8_t StringLess = 0x29, RandomNumber = 0x30, MBStringLength = 0x31, CharToAscii = 0x32;
constexpr uint8_t AsciiToChar = 0x33, GetTime = 0x34, MBStringExtract = 0x35, MBCharToAscii = 0x36;
constexpr uint8_t MBAsciiToChar = 0x37, WaitForFrame2 = 0x8D;
constexpr uint8_t Push = 0x96, Jump = 0x99, GetURL2 = 0x9A, If = 0x9D, Call = 0x9E, GotoFrame2 = 0x9F;
// Version 5: objects and functions.
constexpr uint8_t Delete = 0x3A, Delete2 = 0x3B, DefineLocal = 0x3C, CallFunction = 0x3D, Return = 0x3E;
constexpr uint8_t Modulo = 0x3F, NewObject = 0x40, DefineLocal2 = 0x41, InitArray = 0x42, InitObject = 0x43;
constexpr uint8_t TypeOf = 0x44, TargetPath = 0x45, Enumerate = 0x46, Add2 = 0x47, Less2 = 0x48;
constexpr uint8_t Equals2 = 0x49, ToNumber = 0x4A, ToString = 0x4B, PushDuplicate = 0x4C, StackSwap = 0x4D;
constexpr uint8_t GetMember = 0x4E, SetMember = 0x4F, Increment = 0x50, Decrement = 0x51, CallMethod = 0x52;
constexpr uint8_t NewMethod = 0x53, BitAnd = 0x60, BitOr = 0x61, BitXor = 0x62, BitLShift = 0x63;
constexpr uint8_t BitRShift = 0x64, BitURShift = 0x65, StoreRegister = 0x87, ConstantPool = 0x88;
constexpr uint8_t With = 0x94, DefineFunction = 0x9B;
// Version 6 and 7: classes and exceptions.
constexpr uint8_t Throw = 0x2A, CastOp = 0x2B, ImplementsOp = 0x2C, InstanceOf = 0x54, Enumerate2 = 0x55;
constexpr uint8_t StrictEquals = 0x66, Greater = 0x67, StringGreater = 0x68, Extends = 0x69;
constexpr uint8_t DefineFunction2 = 0x8E, Try = 0x8F;
}  // namespace Action
