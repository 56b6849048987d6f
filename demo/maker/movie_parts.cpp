#include "demo/maker/movie_parts.h"

#include <algorithm>
#include <cmath>

#include "movie_writer/swf_writer.h"

int32_t Twips(double pixels)
{
    return static_cast<int32_t>(std::lround(pixels * 20));
}

cTimeline& cTimeline::operator<<(const std::string& tags)
{
    Tags += tags;
    return *this;
}

void cTimeline::EndFrame()
{
    Tags += ShowFrame();
    ++FrameCount;
}

std::string cTimeline::MovieFile(uint32_t background) const
{
    sTestMovie movie;
    movie.Version = MovieVersion;
    movie.Width = Twips(StageWidth);
    movie.Height = Twips(StageHeight);
    movie.FrameRate = FramesPerSecond << 8;
    movie.FrameCount = static_cast<uint16_t>(FrameCount);
    movie.Tags = BackgroundColor(background) + Tags + Tag(0, "");
    movie.Compressed = true;
    return ::MovieFile(movie);
}

std::string cTimeline::Sprite(uint16_t id) const
{
    return DefineSprite(id, static_cast<uint16_t>(FrameCount), Tags);
}

std::string ClipOf(uint16_t spriteId, uint16_t character)
{
    cTimeline sprite;
    sprite << Put(1, character, At(0, 0));
    sprite.EndFrame();
    return sprite.Sprite(spriteId);
}

sTestMatrix At(double x, double y, double degrees, double scale)
{
    return sTestMatrix::Rotation(degrees, scale, Twips(x), Twips(y));
}

sTestMatrix Stretched(double x, double y, double degrees, double scaleX, double scaleY)
{
    sTestMatrix matrix = At(x, y, degrees);
    matrix.ScaleX *= scaleX;
    matrix.Skew0 *= scaleX;
    matrix.Skew1 *= scaleY;
    matrix.ScaleY *= scaleY;
    return matrix;
}

sTestColorTransform Faded(double opacity)
{
    return Tinted(1, 1, 1, opacity);
}

sTestColorTransform Tinted(double red, double green, double blue, double opacity)
{
    sTestColorTransform color;
    const double factors[] = {red, green, blue, opacity};
    for (int i = 0; i < 4; ++i)
        color.Multiply[i] = static_cast<int16_t>(std::lround(factors[i] * 256));
    return color;
}

sTestColorTransform Lit(double brightness, double opacity)
{
    sTestColorTransform color = Faded(opacity);
    for (int i = 0; i < 3; ++i)
        color.Add[i] = static_cast<int16_t>(std::lround(brightness * 255));
    return color;
}

std::string Put(uint16_t depth, uint16_t character, const sTestMatrix& matrix, const std::string& name)
{
    sTestPlacement place;
    place.Depth = depth;
    place.CharacterId = character;
    place.Matrix = matrix;
    place.Name = name;
    return FullPlaceObject(place);
}

std::string Put(uint16_t depth, uint16_t character, const sTestMatrix& matrix, const sTestColorTransform& color,
                const std::string& name)
{
    sTestPlacement place;
    place.Depth = depth;
    place.CharacterId = character;
    place.Matrix = matrix;
    place.Color = color;
    place.Name = name;
    return FullPlaceObject(place);
}

std::string Move(uint16_t depth, const sTestMatrix& matrix)
{
    sTestPlacement place;
    place.Depth = depth;
    place.Move = true;
    place.Matrix = matrix;
    return FullPlaceObject(place);
}

std::string Move(uint16_t depth, const sTestMatrix& matrix, const sTestColorTransform& color)
{
    sTestPlacement place;
    place.Depth = depth;
    place.Move = true;
    place.Matrix = matrix;
    place.Color = color;
    return FullPlaceObject(place);
}

std::string Tween(int frame, uint16_t depth, uint16_t character, const sTestMatrix& matrix,
                  const sTestColorTransform& color)
{
    return frame == 0 ? Put(depth, character, matrix, color) : Move(depth, matrix, color);
}

double Fading(int frame, int frames)
{
    double fromStart = Seconds(frame + 1), toEnd = Seconds(frames - 1 - frame);
    return std::clamp(std::min(fromStart, toEnd), 0.0, 1.0);
}

double Seconds(int frame)
{
    return static_cast<double>(frame) / FramesPerSecond;
}

void AddPolygon(cShapeBuilder& shape, const tOutline& outline, uint32_t fill0, uint32_t fill1, uint32_t line)
{
    shape.Style(fill0, fill1, line).MoveTo(Twips(outline[0].X), Twips(outline[0].Y));
    for (size_t i = 1; i <= outline.size(); ++i) {
        const sVertex& corner = outline[i % outline.size()];
        shape.LineTo(Twips(corner.X), Twips(corner.Y));
    }
}

void AddSmoothOutline(cShapeBuilder& shape, const tOutline& outline, uint32_t fill0, uint32_t fill1, uint32_t line)
{
    auto middle = [&outline](size_t i) {
        const sVertex& from = outline[i % outline.size()];
        const sVertex& to = outline[(i + 1) % outline.size()];
        return sVertex{(from.X + to.X) / 2, (from.Y + to.Y) / 2};
    };
    sVertex start = middle(0);
    shape.Style(fill0, fill1, line).MoveTo(Twips(start.X), Twips(start.Y));
    for (size_t i = 1; i <= outline.size(); ++i) {
        const sVertex& corner = outline[i % outline.size()];
        sVertex next = middle(i);
        shape.CurveTo(Twips(corner.X), Twips(corner.Y), Twips(next.X), Twips(next.Y));
    }
}

void AddRoundedBox(cShapeBuilder& shape, double left, double top, double width, double height, double radius,
                   uint32_t fill0, uint32_t fill1, uint32_t line)
{
    // Two more points on each side, a diameter from the corners: the
    // smooth outline runs straight between them and turns around each
    // corner in a quarter of a circle.
    const double right = left + width, bottom = top + height, reach = 2 * radius;
    AddSmoothOutline(shape,
                     {{left, top}, {left + reach, top}, {right - reach, top}, {right, top}, {right, top + reach},
                      {right, bottom - reach}, {right, bottom}, {right - reach, bottom}, {left + reach, bottom},
                      {left, bottom}, {left, bottom - reach}, {left, top + reach}},
                     fill0, fill1, line);
}

void AddCircle(cShapeBuilder& shape, double x, double y, double radius, uint32_t fill0, uint32_t fill1,
               uint32_t line)
{
    // The polygon whose edges touch the circle: the curves through its
    // edges' midpoints with its corners as control points stay within a
    // thousandth of the radius. Sixteen of them keep small circles round
    // where curves are drawn as a few straight pieces each.
    constexpr int Corners = 16;
    AddSmoothOutline(shape, Placed(CircleOutline(radius / std::cos(Pi / Corners), Corners), 1, x, y), fill0, fill1,
                     line);
}

std::string ShapeTag(const cShapeBuilder& shape, uint16_t id, double radius)
{
    return shape.Tag(id, -Twips(radius), Twips(radius), -Twips(radius), Twips(radius));
}
