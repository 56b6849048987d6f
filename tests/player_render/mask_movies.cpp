#include "tests/player_render/mask_movies.h"

#include "movie_writer/action_writer.h"
#include "movie_writer/block_glyphs.h"
#include "movie_writer/text_writer.h"
#include "tests/player_render/test_movies.h"

std::string MovingMaskMovie()
{
    cShapeBuilder disc;
    disc.Style(0, disc.SolidFill(0xFF000000), 0);
    Circle(disc, 0, 0, 500);
    std::string lens = GetMember(GetVar("holder"), "lens");
    std::string firstScript = SetMember(GetVar("holder"), "_xscale", PushInt(150)) +
                              SetMember(GetVar("holder"), "_yscale", PushInt(150)) +
                              Discard(CallMethod(GetVar("card"), "setMask", {lens}));
    std::string tags = RectangleShape(1, 0, 0, 1600, 600, 0xFFD03020) + RectangleShape(2, 0, 600, 1600, 600, 0xFF2060C0) +
                       disc.Tag(3, -500, 500, -500, 500) +
                       Sprite(10, Place(1, 1, At(0, 0)) + Place(2, 2, At(0, 0))) + Sprite(11, Place(1, 3, At(0, 0))) +
                       Sprite(12, PlaceObject2({1, 11, false, false, 0, 0, "lens"})) +
                       PlaceObject2({1, 10, false, true, 400, 600, "card"}) +
                       PlaceObject2({2, 12, false, true, 800, 900, "holder"}) + DoAction(firstScript) + ShowFrame();
    // The timeline moves the card, a script the disc and its sprite.
    tags += PlaceObject2({1, -1, true, true, 1000, 600}) +
            DoAction(SetMember(lens, "_x", PushInt(40)) + SetMember(GetVar("holder"), "_y", PushInt(40))) + ShowFrame();
    return StageMovie(tags, 2);
}

std::string TurnedFieldsMovie()
{
    sTestEditText device;
    device.Id = 2;
    device.Right = 1400;
    device.Bottom = 500;
    device.Border = true;
    device.HasText = true;
    device.Text = "Hello";
    sTestEditText block = device;
    block.Id = 3;
    block.Font = 1;
    block.Height = 200;
    block.Color = 0xFF000000;
    block.UseOutlines = true;
    block.Text = "HELLO";
    return StageMovie(BlockGlyphs::FontTag(1, "Block") + DefineEditText(device) + DefineEditText(block) +
                      Place(1, 2, At(200, 200)) + Place(2, 2, sTestMatrix::Rotation(30, 1, 400, 900)) +
                      Place(3, 3, At(1700, 200)) + Place(4, 3, sTestMatrix::Rotation(30, 1, 1900, 900)) + ShowFrame());
}
