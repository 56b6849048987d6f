#include "saver/user_settings.h"

#include <windows.h>

#include "saver/app_man.h"
#include "support/registry.h"

cUserSettings UserSettings;

void cUserSettings::LoadSettings()
{
    if (AppMan == nullptr)
        return;
    cRegistry registry;
    registry.Open(HKEY_CURRENT_USER, AppMan->RegKey);
    Sound = registry.ReadInt("Sound", 1);
    Music = registry.ReadInt("Music", 1);
    Sound3 = registry.ReadInt("Sound3", 0);
    SpanMonitors = registry.ReadInt("SpanMonitors", 0);
    registry.Close();
}

void cUserSettings::SaveSettings() const
{
    if (AppMan == nullptr)
        return;
    cRegistry registry;
    registry.Create(HKEY_CURRENT_USER, AppMan->RegKey);
    registry.WriteInt("Sound", Sound);
    registry.WriteInt("Music", Music);
    registry.WriteInt("Sound3", Sound3);
    registry.Close();
}
