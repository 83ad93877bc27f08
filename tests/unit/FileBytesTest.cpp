// Reading a whole file with a bound: plain files up to the limit, and every
// kind of path that must be refused at once rather than read or waited on.

#include <gtest/gtest.h>

#include "files/FileBytes.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using tessarin::readFileBytes;
using tessarin::ReadFailure;

namespace {

class FileBytes : public ::testing::Test
{
protected:
    FileBytes()
    {
        m_dir = std::filesystem::temp_directory_path() /
                ("tessarin-bytes-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_dir);
    }
    ~FileBytes() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }
    wxString write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(m_dir / name, std::ios::binary) << bytes;
        return path(name);
    }
    wxString path(const std::string& name) const { return wxString::FromUTF8((m_dir / name).string()); }

    std::filesystem::path m_dir;
};

TEST_F(FileBytes, ReadsUpToTheLimitAndRefusesOneByteMore)
{
    const std::string ten = "0123456789";
    const auto exact = readFileBytes(write("ten", ten), 10);
    ASSERT_TRUE(exact);
    EXPECT_EQ(exact.bytes, ten);

    const auto over = readFileBytes(write("eleven", ten + "!"), 10);
    EXPECT_FALSE(over);
    EXPECT_EQ(over.failure, ReadFailure::TooLarge);
    EXPECT_TRUE(over.bytes.empty());

    // Bytes a text reader would stop at are data here.
    const std::string binary("\0\r\n\xff\0", 5);
    EXPECT_EQ(readFileBytes(write("binary", binary), 5).bytes, binary);
    EXPECT_TRUE(readFileBytes(write("empty", ""), 0));
}

// The size fstat gives is not the last word: a file under /proc claims to
// be empty, as a file that grows after the check would, yet the read still
// stops one byte past the limit.
TEST_F(FileBytes, AFileLargerThanItsStatedSizeIsCaughtWhileReading)
{
    const auto whole = readFileBytes("/proc/self/status", 1024 * 1024);
    ASSERT_TRUE(whole);
    ASSERT_GT(whole.bytes.size(), 20u);
    EXPECT_EQ(readFileBytes("/proc/self/status", 20).failure, ReadFailure::TooLarge);
}

TEST_F(FileBytes, WhatIsNotAPlainFileIsRefusedWithoutWaiting)
{
    std::filesystem::create_directory(m_dir / "folder");
    const wxString fifo = path("fifo");
    ASSERT_EQ(::mkfifo(fifo.fn_str(), 0600), 0);

    const std::pair<wxString, ReadFailure> cases[] = {
        {path("absent"), ReadFailure::CannotOpen},
        {wxString(), ReadFailure::CannotOpen},
        {path("folder"), ReadFailure::NotRegularFile},
        {fifo, ReadFailure::NotRegularFile}, // no writer: a blocking open would never return
        {"/dev/zero", ReadFailure::NotRegularFile}, // endless: a read to the end would never return
    };
    for (const auto& [file, expected] : cases) {
        SCOPED_TRACE(file.utf8_string());
        auto pending = std::async(std::launch::async, [file = file] { return readFileBytes(file, 1024).failure; });
        if (pending.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            // Release a reader stuck on the FIFO, so the test can end and say so.
            ::close(::open(fifo.fn_str(), O_RDWR | O_NONBLOCK));
            FAIL() << "the read blocked";
        }
        EXPECT_EQ(pending.get(), expected);
    }
}

TEST_F(FileBytes, FailuresAreDescribedWithTheFileAndTheLimit)
{
    const wxString file = "/data/big file.svd";
    EXPECT_EQ(tessarin::describeReadFailure(file, ReadFailure::TooLarge, 256 * 1024 * 1024),
              "/data/big file.svd: larger than 256 MiB, the most read from a file of this kind");
    EXPECT_EQ(tessarin::describeReadFailure(file, ReadFailure::CannotOpen, 10), "/data/big file.svd: cannot open or read");
    EXPECT_TRUE(tessarin::describeReadFailure(file, ReadFailure::None, 10).empty());

    const std::pair<std::uint64_t, const char*> sizes[] = {
        {4 * 1024 * 1024, "4 MiB"}, {64 * 1024, "64 KiB"}, {1536, "1536 bytes"}, {1, "1 byte"}, {0, "0 bytes"}};
    for (const auto& [bytes, text] : sizes)
        EXPECT_EQ(tessarin::sizeText(bytes), text);
}

} // namespace
