#pragma once
// Buttons (DefineButton2) assembled in code: the characters each state
// shows and the actions run on the state transitions.
#include <cstdint>
#include <string>
#include <vector>

#include "movie_writer/display_writer.h"

struct sTestButtonRecord {
    uint8_t States = 0x0F;  // up 1, over 2, down 4, hit test 8
    uint16_t CharacterId = 0;
    uint16_t Depth = 1;
    sTestMatrix Matrix;
    sTestColorTransform Color;
};

struct sTestButtonAction {
    uint16_t Conditions = 0;  // transition flags as stored, the key code from bit 9 on
    std::string Actions;      // without the closing 0
};

inline std::string DefineButton2(uint16_t id, const std::vector<sTestButtonRecord>& records,
                                 const std::vector<sTestButtonAction>& actions, bool trackAsMenu = false)
{
    cBitWriter characters;
    for (const sTestButtonRecord& record : records) {
        characters.U8(record.States);
        characters.U16(record.CharacterId);
        characters.U16(record.Depth);
        WriteMatrix(characters, record.Matrix);
        WriteColorTransform(characters, record.Color);
    }
    characters.U8(0);
    cBitWriter writer;
    writer.U16(id);
    writer.U8(trackAsMenu ? 1 : 0);
    // The offset counts from the offset field itself to the first action list.
    writer.U16(actions.empty() ? 0 : static_cast<uint16_t>(2 + characters.Bytes.size()));
    writer.Bytes += characters.Bytes;
    for (size_t i = 0; i < actions.size(); ++i) {
        std::string body = actions[i].Actions + '\0';
        writer.U16(i + 1 == actions.size() ? 0 : static_cast<uint16_t>(4 + body.size()));
        writer.U16(actions[i].Conditions);
        writer.Bytes += body;
    }
    return Tag(34, writer.Bytes);
}
