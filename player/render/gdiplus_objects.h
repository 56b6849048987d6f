#pragma once
// The GDI+ flat API and owners for the objects it makes, each released
// with its own delete function.
#include <windows.h>

#include <gdiplus.h>

#include <memory>

namespace Gdip = Gdiplus::DllExports;

// One delete function for each kind of object: GDI+ functions use the
// system's calling convention, which a function-pointer template argument
// would have to spell out on 32-bit builds.
inline void DeleteGdiplusObject(Gdiplus::GpGraphics* object)
{
    Gdip::GdipDeleteGraphics(object);
}
inline void DeleteGdiplusObject(Gdiplus::GpImage* object)
{
    Gdip::GdipDisposeImage(object);
}
inline void DeleteGdiplusObject(Gdiplus::GpPath* object)
{
    Gdip::GdipDeletePath(object);
}
inline void DeleteGdiplusObject(Gdiplus::GpBrush* object)
{
    Gdip::GdipDeleteBrush(object);
}
inline void DeleteGdiplusObject(Gdiplus::GpPen* object)
{
    Gdip::GdipDeletePen(object);
}
inline void DeleteGdiplusObject(Gdiplus::GpRegion* object)
{
    Gdip::GdipDeleteRegion(object);
}
inline void DeleteGdiplusObject(Gdiplus::GpMatrix* object)
{
    Gdip::GdipDeleteMatrix(object);
}

struct sGdiplusDelete {
    template <typename tObject>
    void operator()(tObject* object) const
    {
        DeleteGdiplusObject(object);
    }
};

using tGpGraphics = std::unique_ptr<Gdiplus::GpGraphics, sGdiplusDelete>;
using tGpBitmap = std::unique_ptr<Gdiplus::GpBitmap, sGdiplusDelete>;
using tGpPath = std::unique_ptr<Gdiplus::GpPath, sGdiplusDelete>;
using tGpBrush = std::unique_ptr<Gdiplus::GpSolidFill, sGdiplusDelete>;
using tGpPen = std::unique_ptr<Gdiplus::GpPen, sGdiplusDelete>;
using tGpRegion = std::unique_ptr<Gdiplus::GpRegion, sGdiplusDelete>;
using tGpTexture = std::unique_ptr<Gdiplus::GpTexture, sGdiplusDelete>;
using tGpMatrix = std::unique_ptr<Gdiplus::GpMatrix, sGdiplusDelete>;
