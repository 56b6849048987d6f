#include "support/error_table.h"

const sErrorTableEntry ErrorTable[] = {
    {0x08000001, "Attempt to create the file failed."},
    {0x08000002, "Attempt to open the file failed."},
    {0x08000003, "Attempt to read from the file failed."},
    {0x08000004, "Attempt to write to the file failed."},
    {0x08000005, "Attempt to position within the file failed."},
    {0x08000006, "The record is deleted."},
    {0x08000007, "The buffer size is too small."},
    {0x08000008, "End of file."},
    {0x08000009, "The file already exists."},
    {0x0800000A, "The file format is invalid or unrecognized."},
    {0x0800000B, "The file is missing or corrupt."},
    {0x0800000E, "Memory allocation failed."},
    {0x0800000F, "GDI operation failed."},
    {0x08000010, "Attempt to load the file failed."},
    {0x08000011, "Attempt to save the file failed."},
    {0x08000012, "Create window failed."},
    {0x08000013, "Attempt to initialize the driver was unsuccessful."},
    {0x08000014, "File not found."},
    {0x08000015, "Backup failed."},
    {0x08000016, "Operation cancelled."},
    {0x08000017, "The keyword is invalid or unrecognized."},
    {0x08000018, "The syntax is incorrect."},
    {0x08000019, "End of line."},
    {0x0800001A, "The function is invalid."},
    {0x0800001B, "The function is unsupported."},
    {0x0800001C, "A Windows API function failed but no error information was returned."},
    {0x0800001D, "The software cannot access this file version."},
    {0, nullptr},
};

const char* FindOwnErrorMessage(uint32_t code)
{
    for (const sErrorTableEntry* entry = ErrorTable; entry->Code != 0; ++entry) {
        if (entry->Code == code)
            return entry->Message;
    }
    return nullptr;
}

std::string UnknownErrorText(uint32_t code)
{
    return "<unknown error: " + std::to_string(static_cast<int32_t>(code)) + ">";
}
