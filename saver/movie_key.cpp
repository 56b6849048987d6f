#include "saver/movie_key.h"

eKeyOutcome DecideKey(const sKeyPress& press)
{
    if (press.PasswordSet || press.ErrorShown || press.WithAlt || !press.MovieLoaded || press.Key != press.MovieKey)
        return eKeyOutcome::EndSaver;
    switch (press.MovieKeyAction) {
    case kaInteractive:
        return eKeyOutcome::EnterInteractive;
    case kaOpenLink:
        return eKeyOutcome::OpenLink;
    default:
        return eKeyOutcome::EndSaver;
    }
}
