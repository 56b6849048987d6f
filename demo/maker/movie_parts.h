#pragma once
// What every demo movie is made of: the stage, timelines filled frame by
// frame (the main one and those of sprites), placements in pixels, colour
// transforms, and shapes drawn from outlines.
#include <cstdint>
#include <string>

#include "demo/maker/geometry.h"
#include "movie_writer/display_writer.h"
#include "movie_writer/shape_writer.h"

constexpr int StageWidth = 800, StageHeight = 600;  // pixels
constexpr int FramesPerSecond = 25;
constexpr uint8_t MovieVersion = 7;

int32_t Twips(double pixels);

// Tags of a timeline and the number of frames they show.
class cTimeline {
public:
    cTimeline& operator<<(const std::string& tags);
    // Closes the current frame.
    void EndFrame();
    int Frames() const { return FrameCount; }

    // The movie file: this as the main timeline on the demo's stage, on
    // background (0xRRGGBB), compressed.
    std::string MovieFile(uint32_t background) const;
    // A DefineSprite of this timeline.
    std::string Sprite(uint16_t id) const;

private:
    std::string Tags;
    int FrameCount = 0;
};

// A sprite of one frame that shows character at its origin: a clip that
// scripts can name, hide and stretch.
std::string ClipOf(uint16_t spriteId, uint16_t character);

// Matrices in pixels: turned by degrees (clockwise on the screen), scaled,
// then moved to (x, y).
sTestMatrix At(double x, double y, double degrees = 0, double scale = 1);
sTestMatrix Stretched(double x, double y, double degrees, double scaleX, double scaleY);

// Colour transforms: opacity multiplies alpha; a tint multiplies red,
// green and blue (1 keeps them).
sTestColorTransform Faded(double opacity);
sTestColorTransform Tinted(double red, double green, double blue, double opacity = 1);
// Lightens by adding brightness (0 to 1) of white to red, green and blue.
sTestColorTransform Lit(double brightness, double opacity);

// Puts character on depth (a new placement).
std::string Put(uint16_t depth, uint16_t character, const sTestMatrix& matrix, const std::string& name = "");
std::string Put(uint16_t depth, uint16_t character, const sTestMatrix& matrix, const sTestColorTransform& color,
                const std::string& name = "");
// Moves what is on depth: the per-frame placements of a motion tween.
std::string Move(uint16_t depth, const sTestMatrix& matrix);
std::string Move(uint16_t depth, const sTestMatrix& matrix, const sTestColorTransform& color);
// A motion tween's placement in frame (from 0): frame 0 puts character on
// depth, later frames move it.
std::string Tween(int frame, uint16_t depth, uint16_t character, const sTestMatrix& matrix,
                  const sTestColorTransform& color);

// The opacity of a movie's contents in frame (from 0) of frames: fading in
// over the first second and out over the last.
double Fading(int frame, int frames);
// The frame's time in seconds.
double Seconds(int frame);

// Closed outlines in pixels with the given styles (0: none), as a run of
// straight edges or as quadratic curves through the corners' midpoints
// (a smooth outline touching each edge of the polygon).
void AddPolygon(cShapeBuilder& shape, const tOutline& outline, uint32_t fill0, uint32_t fill1, uint32_t line);
void AddSmoothOutline(cShapeBuilder& shape, const tOutline& outline, uint32_t fill0, uint32_t fill1, uint32_t line);
// A rectangle with corners rounded by radius, clockwise.
void AddRoundedBox(cShapeBuilder& shape, double left, double top, double width, double height, double radius,
                   uint32_t fill0, uint32_t fill1, uint32_t line);
// A circle of quadratic curves, clockwise.
void AddCircle(cShapeBuilder& shape, double x, double y, double radius, uint32_t fill0, uint32_t fill1,
               uint32_t line);

// The shape's tag with bounds of radius pixels around the origin.
std::string ShapeTag(const cShapeBuilder& shape, uint16_t id, double radius);
