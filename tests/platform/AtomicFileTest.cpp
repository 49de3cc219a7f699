/*
 * Checks the atomic writer: WriteFileAtomically and AtomicFileWriter must either leave the
 * destination with all the new bytes or leave it exactly as it was, and in both cases leave no
 * temporary file beside it. ErrorOf turns a thrown FileError into its message, so each case
 * compares text, and "(written)" marks a write that went through. The cases cover a disk that
 * fills up, destinations that are not regular files, a symbolic link, and a writer dropped before
 * Commit.
 */
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "platform/AtomicFile.h"
#include "platform/FileError.h"
#include "support/FullDisk.h"
#include "support/TestSupport.h"

namespace {
namespace fs = std::filesystem;

std::string ErrorOf(const std::string& path, std::string_view bytes) {
  try {
    WriteFileAtomically(path, bytes);
  } catch (const FileError& e) {
    return e.what();
  }
  // Only FileError is caught here; any other exception leaves ErrorOf and fails the test.
  return "(written)";
}

// Below and above the 16 KiB a buffered writer holds before its first write to the disk.
TEST(AtomicFile, AWriteThatDoesNotReachTheDiskFailsAndKeepsTheOldFile) {
  TempFolder folder;
  FullDisk disk(folder);
  // The folder's entry count before any write; after each failed write it must be the same, which
  // shows the temporary file was removed.
  const std::size_t before = disk.Entries();
  // The sizes sit one below, at and one above 16384, plus one far below and one far above, so a
  // write fails both when everything is still buffered and when data has already gone out.
  for (std::size_t size :
       {std::size_t{100}, std::size_t{16383}, std::size_t{16384}, std::size_t{16385}, std::size_t{200000}}) {
    SCOPED_TRACE(size);
    const std::string message = ErrorOf(disk.OldFile(), std::string(size, 'n'));
    // rfind with position 0 is a starts-with test: the message must begin with the path and ":
    // cannot ", whatever reason follows.
    EXPECT_EQ(message.rfind(disk.OldFile() + ": cannot ", 0), 0u) << message;
    EXPECT_EQ(message.find("Unknown error"), std::string::npos) << message;
    EXPECT_EQ(ReadWholeFile(disk.OldFile()), FullDisk::kOld);
    EXPECT_EQ(disk.Entries(), before) << "a temporary file was left behind";
  }
}

TEST(AtomicFile, DestinationsThatAreNotFilesAreRefusedAndKeptAsTheyAre) {
  TempFolder folder;
  const std::string fifo = folder.File("pipe"), dir = folder.File("dir"), socketPath = folder.File("sock");
  // mkfifo and bind both create entries on disk; the socket stays open until the checks below are
  // done.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  fs::create_directory(dir);
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // At most sizeof sun_path - 1 characters are copied, and the zero-initialised address keeps the
  // terminating zero.
  socketPath.copy(address.sun_path, sizeof address.sun_path - 1);
  ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

  const std::vector<std::pair<std::string, std::string>> cases = {
      {fifo, "a FIFO (named pipe)"}, {dir, "a folder"}, {"/dev/null", "a device"}, {socketPath, "a socket"}};
  for (const auto& [path, what] : cases) {
    EXPECT_EQ(ErrorOf(path, "bytes"),
              path + ": cannot write here: this is " + what + ", not a file; choose a file name");
  }
  // After the refusal the FIFO and the socket are still what they were, not replaced by regular
  // files.
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_TRUE(fs::is_socket(socketPath));
  ::close(sock);
  // With an empty path the message has no leading path.
  EXPECT_EQ(ErrorOf("", "bytes"), "cannot write the file: no file name was given");
}

TEST(AtomicFile, ASymbolicLinkIsWrittenThroughToItsTarget) {
  TempFolder folder;
  const std::string target = folder.Write("real/target.jms", "old");
  const std::string link = folder.File("link.jms");
  fs::create_symlink(target, link);
  WriteFileAtomically(link, "new");
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadWholeFile(target), "new");
  // The target's folder holds only the target afterwards, so nothing temporary stays beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.File("real")), fs::directory_iterator()), 1);
}

// A file written in pieces is their bytes in order once committed; dropped before its commit,
// the writer leaves the old file whole and no temporary file behind.
TEST(AtomicFile, AFileWrittenInPiecesReplacesTheOldOneOnlyWhenCommitted) {
  TempFolder folder;
  const std::string path = folder.Write("model.vtr", "old");
  const std::string big(300000, 'b');
  {
    AtomicFileWriter dropped(path);
    dropped.Append("a");
    dropped.Append(big);
  }
  EXPECT_EQ(ReadWholeFile(path), "old");
  // folder.File("") names the folder itself; one entry means only model.vtr is there.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.File("")), fs::directory_iterator()), 1);

  AtomicFileWriter file(path);
  for (std::string_view piece :
       {std::string_view("a"), std::string_view(big), std::string_view(""), std::string_view("c")})
    file.Append(piece);
  file.Commit();
  EXPECT_EQ(ReadWholeFile(path), "a" + big + "c");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.File("")), fs::directory_iterator()), 1);

  // A large old file, let go after the rename, and then a small one in its place.
  for (const std::string& bytes :
       {std::string(3 << 20, 'L'), std::string("small"), std::string(2 << 20, 'M')}) {
    // 3 MiB, then five bytes, then 2 MiB: each read must give exactly the new bytes, with no tail
    // left over from the larger file.
    WriteFileAtomically(path, bytes);
    EXPECT_EQ(ReadWholeFile(path), bytes);
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.File("")), fs::directory_iterator()), 1);
}
}  // namespace
