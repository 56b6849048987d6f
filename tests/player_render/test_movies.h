#pragma once
// Small movies for the drawing tests, on a stage of 160 × 120 pixels.
#include <cmath>
#include <cstdint>
#include <string>

#include "movie_writer/display_writer.h"
#include "movie_writer/shape_writer.h"
#include "movie_writer/swf_writer.h"

constexpr int32_t StageWidth = 160 * 20, StageHeight = 120 * 20;  // twips
constexpr uint32_t Backdrop = 0xE8E8E0;

// A movie of these tags (End added) with the background colour first.
inline std::string StageMovie(const std::string& tags, uint16_t frames = 1, uint32_t background = Backdrop,
                              uint8_t version = 6)
{
    sTestMovie movie;
    movie.Version = version;
    movie.Width = StageWidth;
    movie.Height = StageHeight;
    movie.FrameCount = frames;
    movie.Tags = BackgroundColor(background) + tags + Tag(0, "");
    return MovieFile(movie);
}

inline sTestMatrix At(int32_t x, int32_t y)
{
    sTestMatrix matrix;
    matrix.X = x;
    matrix.Y = y;
    return matrix;
}

inline sTestMatrix Scaled(double scaleX, double scaleY, int32_t x, int32_t y)
{
    sTestMatrix matrix = At(x, y);
    matrix.ScaleX = scaleX;
    matrix.ScaleY = scaleY;
    return matrix;
}

// Places character id at depth with matrix.
inline std::string Place(uint16_t depth, uint16_t id, const sTestMatrix& matrix)
{
    sTestPlacement place;
    place.Depth = depth;
    place.CharacterId = id;
    place.Matrix = matrix;
    return FullPlaceObject(place);
}

// Places character id at depth with matrix and colour transform.
inline std::string PlaceColored(uint16_t depth, uint16_t id, const sTestMatrix& matrix,
                                const sTestColorTransform& color)
{
    sTestPlacement place;
    place.Depth = depth;
    place.CharacterId = id;
    place.Matrix = matrix;
    place.Color = color;
    return FullPlaceObject(place);
}

// A one-frame sprite of these tags.
inline std::string Sprite(uint16_t id, const std::string& tags)
{
    return DefineSprite(id, 1, tags + ShowFrame());
}

// A DefineShape3 of one rectangle in argb.
inline std::string RectangleShape(uint16_t id, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t argb)
{
    cShapeBuilder shape;
    shape.Rectangle(x, y, width, height, shape.SolidFill(argb));
    return shape.Tag(id, x, x + width, y, y + height);
}

// A circle of eight quadratic curves, each spanning an eighth of a turn
// with its control point where the tangents at its ends meet.
inline void Circle(cShapeBuilder& shape, int32_t centerX, int32_t centerY, int32_t radius)
{
    const double step = 3.14159265358979323846 / 4;
    const double reach = radius / std::cos(step / 2);
    shape.MoveTo(centerX + radius, centerY);
    for (int i = 1; i <= 8; ++i) {
        double middle = (i - 0.5) * step, end = i * step;
        shape.CurveTo(static_cast<int32_t>(std::lround(centerX + reach * std::cos(middle))),
                      static_cast<int32_t>(std::lround(centerY + reach * std::sin(middle))),
                      static_cast<int32_t>(std::lround(centerX + radius * std::cos(end))),
                      static_cast<int32_t>(std::lround(centerY + radius * std::sin(end))));
    }
}
