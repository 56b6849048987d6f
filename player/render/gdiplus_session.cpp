#include "player/render/gdiplus_session.h"

#include "player/render/gdiplus_objects.h"

namespace {

class cGdiplusSession {
public:
    cGdiplusSession()
    {
        Gdiplus::GdiplusStartupInput input;
        Started = Gdiplus::GdiplusStartup(&Token, &input, nullptr) == Gdiplus::Ok;
    }
    ~cGdiplusSession()
    {
        if (Started)
            Gdiplus::GdiplusShutdown(Token);
    }
    cGdiplusSession(const cGdiplusSession&) = delete;
    cGdiplusSession& operator=(const cGdiplusSession&) = delete;

    bool Started = false;

private:
    ULONG_PTR Token = 0;
};

}  // namespace

bool GdiplusReady()
{
    static cGdiplusSession session;
    return session.Started;
}
