// What writing files costs at all, whoever writes them: the tree an import
// wrote, read into memory, then written again elsewhere with nothing but
// mkdir, openat, write and close per file and one syncfs at the end, the
// least any importer writing one file per profile can do. Prints the CPU
// seconds (user, system) of the writing alone and the number of files.
//
// usage: file_floor FROM TO

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

double seconds(const timeval& t)
{
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: file_floor FROM TO\n");
        return 2;
    }
    const fs::path from = argv[1];
    const fs::path to = argv[2];
    // Folder (relative) -> its files' names and bytes.
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> tree;
    std::size_t count = 0;
    for (const auto& entry : fs::recursive_directory_iterator(from)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        tree[fs::relative(entry.path().parent_path(), from).string()].emplace_back(entry.path().filename().string(),
                                                                                    std::move(bytes));
        ++count;
    }

    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    if (mkdir(to.c_str(), 0755) != 0)
        return 1;
    int root = open(to.c_str(), O_DIRECTORY | O_RDONLY | O_CLOEXEC);
    for (const auto& [folder, files] : tree) {
        if (folder != ".")
            mkdirat(root, folder.c_str(), 0755);
        const int dir = folder == "." ? root : openat(root, folder.c_str(), O_DIRECTORY | O_RDONLY | O_CLOEXEC);
        for (const auto& [name, bytes] : files) {
            const int fd = openat(dir, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            if (fd < 0 || write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
                return 1;
            close(fd);
        }
        if (dir != root)
            close(dir);
    }
    syncfs(root);
    close(root);
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    std::printf("%.6f %.6f %zu\n", seconds(after.ru_utime) - seconds(before.ru_utime),
                seconds(after.ru_stime) - seconds(before.ru_stime), count);
    return 0;
}
