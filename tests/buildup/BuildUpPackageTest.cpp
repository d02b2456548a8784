/*
 * Tests how BuildUpManager names, finds, loads and releases episode packages. A fake bundle
 * manager, installed through a factory service, points the manager at a temporary folder and
 * records unload calls. Tests pack a tiny source into that folder with WritePackage, then load it
 * through the manager's own local path. The manager keeps static state, so the fixture resets it
 * before and after each test.
 */
#include <gtest/gtest.h>

#include "buildup/BuildUpManager.h"
#include "core/ServerDataTable.h"
#include "engine/TextResources.h"
#include "engine/packages/ContentPackage.h"
#include "engine/packages/PackageBuilder.h"
#include "tests/support/HeadlessWorld.h"
#include "ui/UIManager.h"

using QelBuildUp::BuildUpManager;
namespace fs = std::filesystem;

namespace {

// A bundle manager whose shipped folder is a temporary one; records what it is told to unload.
class FolderBundleManager final : public QelBuildUp::IBundleManager {
public:
    // The list is borrowed, not owned. It must outlive this object, since Unload writes to it.
    FolderBundleManager(fs::path folder, std::vector<std::string>* unloads)
        : folder_(std::move(folder)), unloads_(unloads) {}
    void SetBaseAddress(std::string) override {}
    // Answers within the call, with false, and accepts an empty callback.
    void Initialise(std::function<void(bool)> done) override {
        if (done) done(false);
    }
    bool IsInitialised() const override { return true; }
    // Nothing is cached and a request gives null, so a package can come from the local folder
    // alone.
    bool IsVersionCached(const std::string&) const override { return false; }
    std::shared_ptr<QelBuildUp::IBundleRequest> Request(const std::string&) override { return nullptr; }
    void Unload(const std::string& name) override { unloads_->push_back(name); }
    // Maps "ep-001-b" to Desktop/ep-001-b under the folder, the same place the tests write to.
    fs::path LocalPackagePath(const std::string& name) const override { return folder_ / "Desktop" / name; }

private:
    fs::path folder_;
    std::vector<std::string>* unloads_;
};

class FolderBundleManagerFactory final : public QelBuildUp::IBundleManagerFactory {
public:
    FolderBundleManagerFactory(fs::path folder, std::vector<std::string>* unloads)
        : folder_(std::move(folder)), unloads_(unloads) {}
    // Each call makes a new manager, but all of them add to the same unload list.
    std::unique_ptr<QelBuildUp::IBundleManager> Make(engine::World&) override {
        return std::make_unique<FolderBundleManager>(folder_, unloads_);
    }

private:
    fs::path folder_;
    std::vector<std::string>* unloads_;
};

class BuildUpPackageTest : public ::testing::Test {
protected:
    // The order matters: old static state goes first, then the factory is registered, and then the
    // manager sets up its bundle manager.
    void SetUp() override {
        BuildUpManager::ResetPackageState();
        streaming_ = hw_.persistent() / "streaming";
        hw_.world().SetService<QelBuildUp::IBundleManagerFactory>(
            std::make_shared<FolderBundleManagerFactory>(streaming_, &unloads_));
        BuildUpManager::SetUpBundleManager();
        // A one-object episode source.
        source_ = hw_.persistent() / "src";
        // The template is named "ep-001_b" with an underscore, while the package built from it is
        // "ep-001-b" with a hyphen.
        ASSERT_TRUE(engine::WriteFileAtomic(
            source_ / "manifest.json",
            R"({"format":1,"template":"ep-001_b","root":{"properties":{"dataType":0,"listDatas":[]}}})"));
    }
    // Runs before the fixture's members are destroyed, so the static state is dropped while the
    // world still exists.
    void TearDown() override { BuildUpManager::ResetPackageState(); }

    vren::test::HeadlessWorld hw_;
    fs::path streaming_, source_;
    std::vector<std::string> unloads_;
};

}  // namespace

TEST_F(BuildUpPackageTest, NamesFollowTheEpisodeRowAndTheProbabilitySwitch) {
    auto* table = ServerDataTable::Instance();
    // Emptying the table leaves episodes 9 and 10001 without a row.
    table->m_dicTableEpisode.clear();
    table->m_dicTableEpisode[2].episode_bundle_id = 2;
    table->m_dicTableEpisode[5].episode_bundle_id = 12;
    auto* ui = UIManager::Instance();
    struct Row {
        int episode;
        bool proba;
        std::string package, templ;
    };
    // The number comes from the row's bundle id, so episode 5 gives 012; without a row the episode
    // number itself is used. It is padded to three digits, and longer numbers stay whole. The
    // switch drops the "b" ending from both names.
    for (const Row& r : std::vector<Row>{{2, false, "ep-002-b", "ep-002_b"},
                                         {2, true, "ep-002", "ep-002"},
                                         {5, false, "ep-012-b", "ep-012_b"},
                                         {9, false, "ep-009-b", "ep-009_b"},
                                         {10001, false, "ep-10001-b", "ep-10001_b"}}) {
        ui->abTestTypePROBA = r.proba;
        EXPECT_EQ(BuildUpManager::GetEpisodeBundleName(r.episode), r.package) << r.episode;
        EXPECT_EQ(BuildUpManager::GetEpisodeTemplateName(r.episode), r.templ) << r.episode;
    }
    ui->abTestTypePROBA = false;
    EXPECT_EQ(BuildUpManager::GetEpisodeFormatStringName(1234), "1234");
    EXPECT_EQ(BuildUpManager::GetEpisodeFormatStringName(10000), "10000");
}

TEST_F(BuildUpPackageTest, AShippedPackageLoadsKeepsAndReleases) {
    std::string error;
    ASSERT_TRUE(engine::WritePackage(source_, streaming_ / "Desktop", "ep-001-b", &error)) << error;
    EXPECT_EQ(BuildUpManager::LocalEpisodeBundlePath(1), streaming_ / "Desktop" / "ep-001-b");

    // This loads from the path checked above, with no request to the bundle manager's Request,
    // which would give null.
    auto package = BuildUpManager::LoadLocalEpisodeBundle(1);
    ASSERT_TRUE(package);
    EXPECT_EQ(package->Name(), "ep-001-b");
    EXPECT_TRUE(package->LoadTemplate(BuildUpManager::GetEpisodeTemplateName(1)));

    // The cache is a static field filled by hand here, so the unload below is tested apart from
    // the loading code.
    BuildUpManager::cachedAssetbundle = package;
    auto* manager = BuildUpManager::Instance();
    EXPECT_TRUE(manager->HasCachedBundle());
    manager->UnloadCachedBundle();
    EXPECT_FALSE(manager->HasCachedBundle());
    EXPECT_EQ(unloads_, std::vector<std::string>{"ep-001-b"});
    manager->UnloadCachedBundle();  // nothing left: nothing more to unload
    EXPECT_EQ(unloads_.size(), 1u);
}

TEST_F(BuildUpPackageTest, ADamagedOrMissingPackageGivesNone) {
    EXPECT_FALSE(BuildUpManager::LoadLocalEpisodeBundle(1)) << "no file";
    std::string error;
    ASSERT_TRUE(engine::WritePackage(source_, streaming_ / "Desktop", "ep-001-b", &error)) << error;
    fs::path file = streaming_ / "Desktop" / "ep-001-b";
    // The intact bytes are kept so that each kind of damage starts from a whole package and not
    // from the previous damage.
    std::string bytes = *engine::ReadWholeFile(file);

    std::string truncated = bytes.substr(0, bytes.size() / 2);
    ASSERT_TRUE(engine::WriteFileAtomic(file, truncated));
    EXPECT_FALSE(BuildUpManager::LoadLocalEpisodeBundle(1)) << "truncated";

    std::string flipped = bytes;
    // XOR with a non-zero value is sure to change the byte. The length stays right, so a size
    // check alone would not catch this.
    flipped[flipped.size() / 2] ^= 0x5A;
    ASSERT_TRUE(engine::WriteFileAtomic(file, flipped));
    EXPECT_FALSE(BuildUpManager::LoadLocalEpisodeBundle(1)) << "flipped byte";

    ASSERT_TRUE(engine::WriteFileAtomic(file, "not a package at all"));
    EXPECT_FALSE(BuildUpManager::LoadLocalEpisodeBundle(1)) << "plain text";
}
