// A fresh data directory (the native Windows directory) for each test, with
// helpers to lay out and read back files below the plug-in folder.
#pragma once

#include "platform/Platform.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

// Little-endian 32-bit numbers, as the configuration files store them.
inline std::vector<std::uint8_t> LittleEndianNumbers(std::initializer_list<std::int32_t> numbers)
{
    // Shifting the unsigned value gives the same bytes on a machine of either byte order: -40
    // becomes D8 FF FF FF.
    std::vector<std::uint8_t> bytes;
    for (std::int32_t number : numbers)
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(number) >> (8 * i)));
    return bytes;
}

// A fixture that derives from this and overrides SetUp or TearDown must call the version here,
// first in SetUp and last in TearDown, because its own objects may use the directory.
class PluginFolderTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "corvelle-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable buffer that ends in a
        // null character.
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        ASSERT_NE(mkdtemp(buffer.data()), nullptr);
        mDataDirectory = buffer.data();
        platform::SetDataDirectory(mDataDirectory.string());
        // Drops messages left from before, so that a test counts its own alone.
        platform::TakeMessages();
    }

    void TearDown() override
    {
        std::error_code ignored;
        // Entries cannot be removed from a directory its owner may not write to, so the right
        // comes back first. This reaches the top directory only; a test that locks a subfolder
        // must unlock it itself. The error code keeps a failure from throwing.
        std::filesystem::permissions(mDataDirectory, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(mDataDirectory, ignored);
        platform::SetDataDirectory(std::string());
        platform::TakeMessages();
    }

    const std::filesystem::path& DataDirectory() const { return mDataDirectory; }
    // Only builds the path; nothing is created on disk.
    std::filesystem::path PluginFolder() const { return mDataDirectory / "Quillon Folder" / "Corvelle"; }

    // Writes `bytes` to a file below the plug-in folder, creating folders.
    std::filesystem::path PutFile(const std::filesystem::path& relative, const std::vector<std::uint8_t>& bytes)
    {
        std::filesystem::path path = PluginFolder() / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    // A file that cannot be opened gives an empty vector, just like an empty file, so check the
    // size or existence where that matters.
    static std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Every regular file below the data directory, relative to it.
    std::vector<std::string> FilesBelowDataDirectory() const
    {
        // The iterator promises no order, so sort the result before comparing more than one file.
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(mDataDirectory))
            if (entry.is_regular_file())
                files.push_back(std::filesystem::relative(entry.path(), mDataDirectory).string());
        return files;
    }

private:
    std::filesystem::path mDataDirectory;
};
