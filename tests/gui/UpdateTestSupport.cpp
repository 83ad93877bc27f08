#include "UpdateTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <wx/menu.h>
#include <wx/utils.h>

namespace testing_support {

namespace {

wxString& standInFolder()
{
    static wxString folder;
    return folder;
}

std::unique_ptr<TempDir>& standInDir()
{
    static std::unique_ptr<TempDir> dir;
    return dir;
}

// The folder must outlive every test (a launcher may start the stand-in
// late) but not the toolkit, which removing it needs.
class StandInEnvironment : public ::testing::Environment
{
public:
    void TearDown() override
    {
        standInDir().reset();
        standInFolder().clear();
    }
};

[[maybe_unused]] ::testing::Environment* const kStandInEnvironment =
    ::testing::AddGlobalTestEnvironment(new StandInEnvironment);

wxString logPath()
{
    return standInFolder() + "/launched.txt";
}

} // namespace

void BrowserStandIn::install()
{
    if (!standInFolder().empty())
        return;
    standInDir() = std::make_unique<TempDir>();
    const TempDir& dir = *standInDir();
    standInFolder() = dir.path();
    const wxString script = dir.write("xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" +
                                                      logPath().utf8_string() + "'\n");
    namespace fs = std::filesystem;
    fs::permissions(script.utf8_string(), fs::perms::owner_exec, fs::perm_options::add);
    wxString path;
    wxGetEnv("PATH", &path);
    wxSetEnv("PATH", dir.path() + ":" + path);
    wxSetEnv("BROWSER", script);
    // No desktop file may claim http: GTK would ask it before xdg-open. The
    // data folders are those of the system minus its applications, since
    // GTK needs the rest (mime types, icons, schemas).
    const wxString data = dir.path() + "/share";
    fs::create_directory(data.utf8_string());
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator("/usr/share", ignored))
        if (entry.path().filename() != "applications")
            fs::create_directory_symlink(entry.path(), fs::path(data.utf8_string()) / entry.path().filename(),
                                         ignored);
    wxSetEnv("XDG_DATA_DIRS", data);
    wxSetEnv("XDG_DATA_HOME", data);
}

std::vector<std::string> BrowserStandIn::launched()
{
    std::vector<std::string> urls;
    std::istringstream lines(readFile(logPath()));
    for (std::string line; std::getline(lines, line);)
        urls.push_back(line);
    return urls;
}

void BrowserStandIn::clear()
{
    if (wxFileExists(logPath()))
        wxRemoveFile(logPath());
}

std::vector<std::string> BrowserStandIn::waitForLaunch(std::size_t count)
{
    pumpUntil([&] { return launched().size() >= count; }, std::chrono::milliseconds(5000));
    pumpFor(std::chrono::milliseconds(100)); // and no more than that
    return launched();
}

StandInUpdateEnvironment::StandInUpdateEnvironment(Resolver resolve, double pauseScale)
    : m_resolve(std::move(resolve))
    , m_pauseScale(pauseScale)
{
}

std::optional<UpdateEndpoint> StandInUpdateEnvironment::resolve(const wxString& host, unsigned short port)
{
    if (m_resolve)
        return m_resolve(host, port);
    if (host != "127.0.0.1" && host != "localhost") {
        ADD_FAILURE() << "the check would have looked up " << host.utf8_string();
        return std::nullopt;
    }
    return SystemUpdateEnvironment().resolve(host, port);
}

bool StandInUpdateEnvironment::pause(UpdateCheckLink& link, std::chrono::milliseconds duration)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_pauses.push_back(duration);
    }
    return link.sleepFor(std::chrono::duration_cast<std::chrono::milliseconds>(duration * m_pauseScale));
}

void StandInUpdateEnvironment::completionPosted()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_delivered;
}

std::vector<std::chrono::milliseconds> StandInUpdateEnvironment::requestedPauses() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_pauses;
}

int StandInUpdateEnvironment::delivered() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_delivered;
}

// No check at start-up: the environment only reaches the checks started
// after it is in place, and each test starts the one it looks at.
UpdateFixture::UpdateFixture(bool show)
    : m_frame(show, "CheckForUpdatesOnStartup=0\n")
{
    BrowserStandIn::install();
    BrowserStandIn::clear();
    useEnvironment();
    EXPECT_TRUE(menuEnabled());
}

void UpdateFixture::pointAt(const std::string& server)
{
    // The frame read its settings once; the store takes up what is on disk at
    // its next save, as it would a change made by a second instance.
    const wxString ini = m_frame.iniPath();
    std::string text = readFile(ini);
    const std::string key = "\nUpdateServer=";
    const std::size_t at = text.find(key);
    ASSERT_NE(at, std::string::npos) << text;
    const std::size_t end = std::min(text.find('\n', at + key.size()), text.size());
    text.replace(at + key.size(), end - at - key.size(), server);
    std::ofstream(ini.utf8_string(), std::ios::binary | std::ios::trunc) << text;
    const auto saved = TessarinFrmTestAccess::config(frame())->save();
    ASSERT_TRUE(saved.saved) << saved.problem;
    ASSERT_EQ(TessarinFrmTestAccess::updateServer(frame()), wxString::FromUTF8(server));
}

std::shared_ptr<StandInUpdateEnvironment> UpdateFixture::useEnvironment(StandInUpdateEnvironment::Resolver resolve,
                                                                        double pauseScale)
{
    m_environment = std::make_shared<StandInUpdateEnvironment>(std::move(resolve), pauseScale);
    TessarinFrmTestAccess::setUpdateEnvironment(frame(), m_environment);
    return m_environment;
}

bool UpdateFixture::menuEnabled()
{
    return TessarinFrmTestAccess::menuBar(frame())->IsEnabled(TessarinFrm::ID_MNU_CHECKFORUPDATES_1203);
}

void UpdateFixture::runCheck(bool silently)
{
    TessarinFrmTestAccess::checkForUpdates(frame(), silently);
    EXPECT_FALSE(menuEnabled());
    EXPECT_TRUE(pumpUntil([&] { return menuEnabled(); }, std::chrono::seconds(40)));
}

} // namespace testing_support
