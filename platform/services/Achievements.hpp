#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sk {

// The platform's achievements service as the game sees it: whether the local user is signed
// in, progress reported by achievement identifier, and the service's own list of achievements.
class AchievementService {
  public:
    virtual ~AchievementService() = default;

    virtual bool IsSignedIn() const = 0;
    // Progress in percent (100 completes it). `done` hears whether the report was taken.
    virtual void ReportProgress(const std::string& id, double percent,
                                const std::function<void(bool)>& done) = 0;
    // Asks the service to show its list of every achievement.
    virtual void ShowList() = 0;

    // The service the game reports to: a LocalAchievements beside the save unless
    // SetCurrent installed another.
    static AchievementService& Current();
    static void SetCurrent(std::unique_ptr<AchievementService> service);
};

// What the list shows of one achievement (the service's own configuration).
struct AchievementInfo {
    std::string id;
    std::string title;
    std::string description;
};

// The service of our own, kept on this machine: progress lives in a small JSON file
// (achievements.json beside the save), rewritten atomically after every change. A damaged
// file is moved aside (".damaged" appended) with one line on `diagnostics`, and the progress
// starts afresh; one that could not be read at all (an I/O error, not a regular file) is left
// alone and not written over in that run. The first completion of an achievement queues an
// "Achievement unlocked" notice; ShowList raises a request. A presenter on screen takes both
// (TakeNotices, TakeListRequest) and draws them from Entries().
class LocalAchievements : public AchievementService {
  public:
    static constexpr const char* kFileName = "achievements.json";
    static constexpr const char* kUnlockedNotice = "Achievement unlocked";

    struct Entry {
        AchievementInfo info;
        double percent = 0.0;
        bool unlocked = false;
    };

    LocalAchievements(std::filesystem::path storeFile, std::vector<AchievementInfo> catalogue,
                      bool signedIn, std::ostream& diagnostics);

    bool IsSignedIn() const override { return signedIn_; }
    void ReportProgress(const std::string& id, double percent,
                        const std::function<void(bool)>& done) override;
    void ShowList() override { listRequested_ = true; }

    void SetSignedIn(bool signedIn) { signedIn_ = signedIn; }
    // Every achievement of the catalogue, in its order.
    std::vector<Entry> Entries() const;
    // "Achievement unlocked: <title>" for each first completion since the last call.
    std::vector<std::string> TakeNotices();
    bool TakeListRequest();
    int reportCount() const { return reports_; }

    // The catalogue shipped with the game (assets/achievements_list.json); problems go to
    // `diagnostics` and leave the list empty.
    static std::vector<AchievementInfo> LoadCatalogue(const std::filesystem::path& file,
                                                      std::ostream& diagnostics);
    static std::filesystem::path DefaultCatalogueFile();

  private:
    void ReadStore(std::ostream& diagnostics);
    bool WriteStore() const;
    const AchievementInfo* Find(const std::string& id) const;

    std::filesystem::path file_;
    std::vector<AchievementInfo> catalogue_;
    bool signedIn_;
    std::map<std::string, double> percent_;
    std::vector<std::string> notices_;
    bool listRequested_ = false;
    bool keepFile_ = false;  // the store could not be read: never written over
    int reports_ = 0;
};

}  // namespace sk
