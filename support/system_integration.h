#pragma once
// What the screen saver asks of Windows itself: the desktop's password
// settings and services, embedding in the preview window, starting other
// programs, and error message boxes.
#include <windows.h>

#include <cstdint>
#include <string>

#include "support/registry.h"

// A registry key held open for reading and writing, closed on destruction.
// Never creates keys.
class cReg {
public:
    cReg() = default;
    ~cReg() { Close(); }
    cReg(const cReg&) = delete;
    cReg& operator=(const cReg&) = delete;

    // Opens root\key, or root\key\subkey when subkey is not empty.
    bool Open(HKEY root, std::string key, std::string subkey);
    void Close() { Key.Close(); }

    // The value's 32-bit data, or fallback without a key or such a value.
    int32_t ReadInt(int32_t fallback, std::string name) { return Key.ReadInt(name.c_str(), fallback); }

    // The value's text in buffer, terminated inside it, and the bytes stored;
    // a failed read stores fallback (cut to fit) and gives 0. Without an open
    // key the buffer is left as it was.
    uint32_t ReadString(char* buffer, uint32_t size, std::string fallback, std::string name)
    {
        return Key.ReadString(name.c_str(), fallback.c_str(), size, buffer);
    }

private:
    cRegistry Key;
};

// Whether the desktop settings ask for a password to end the screen saver.
bool IsSaverPasswordSet();

// The system's password change dialog for screen savers (MPR.DLL), if any.
void ChangeSaverPassword(HWND owner);

// Asks for the password through PASSWORD.CPL. True when it was accepted or
// when there is no such service to ask.
bool VerifySaverPassword(HWND owner);

// Makes both windows disabled children of the preview window (ParentWindow),
// the saver window filling its client area.
void EmbedInPreview(HWND applicationWindow, HWND saverWindow);

// Opens target (a web address or file) with the shell, falling back to the
// browser registered for web pages. 0 on success, else an error code.
uint32_t OpenInBrowser(const char* target);

// The default value of root\key in out (cut to outSize). 0 on success, else
// the registry's error code.
uint32_t ReadClassDefault(HKEY root, const char* key, char* out, size_t outSize);

// Starts a command line without waiting for it. On failure the thread's last
// error tells why.
bool RunProgram(const char* command);

// "<prefix> <error text> <detail>", the parts that are not empty.
std::string ErrorBoxText(uint32_t code, const char* prefix, const char* detail);

// A warning box with ErrorBoxText, titled "Error".
void ShowErrorBox(HWND owner, uint32_t code, const char* prefix, const char* detail);
