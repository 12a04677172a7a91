/*
 * Checks the life of the database manager against a real test engine: how it is created,
 * registered, kept across scene loads and replaced after destruction. One test starts from
 * EnableDB, the other from a scene that already holds a manager. Both compare the static accessors
 * with the objects actually present, and step the engine before looking at the effects of a
 * destroy or of a second manager.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/scene/Scene.h"
#include "game/native/sdk/NoxaServiceDBManager.h"
#include "support/TestEngine.h"

using namespace ringfall;

namespace {

// Looks at root objects of the loaded scenes, not at their children. Each comparison adds 0 or 1,
// so a duplicate manager object at root level would give 2.
int CountNamed(const std::string& name) {
    int n = 0;
    for (rf::Scene* scene : rf::SceneManager::LoadedScenes())
        for (auto& root : scene->Roots()) n += root->Name() == name;
    return n;
}

TEST(NoxaServiceDBManagerTest, EnableDBTwiceGivesOneManagerWhoseDatabaseAnswers) {
    rf::test::TestEngine t;
    EXPECT_EQ(NoxaServiceDBManager::SqlManager(), nullptr);
    NoxaServiceDBManager::EnableDB();
    NoxaServiceDBManager::EnableDB();
    t.Step();
    ASSERT_NE(NoxaServiceDBManager::Instance(), nullptr);
    EXPECT_EQ(NoxaServiceDBManager::Instance()->Name(), NoxaServiceDBManager::kObjectName);
    EXPECT_EQ(CountNamed(NoxaServiceDBManager::kObjectName), 1);
    rf::SqliteAccess* db = NoxaServiceDBManager::SqlManager();
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(db, NoxaServiceDBManager::Instance()->DbContext());
    ASSERT_TRUE(db->Execute("CREATE TABLE scores(name TEXT, score INTEGER)"));
    // The score is bound as a 64-bit integer and read back below as the same type; std::get throws
    // if the column comes back as another alternative.
    ASSERT_TRUE(db->Execute("INSERT INTO scores VALUES(?, ?)", {"Ann", std::int64_t{42}}));
    auto rows = db->Query("SELECT score FROM scores WHERE name = ?", {"Ann"});
    ASSERT_TRUE(rows) << rows.Error();
    EXPECT_EQ(std::get<std::int64_t>(rows.Value().rows.at(0).at(0)), 42);
    EXPECT_TRUE(
        std::filesystem::exists(std::filesystem::path(t.DataDir()) / "NoxaServices.sqlite"));

    // It survives a scene load.
    t.LoadScene(R"({"objects":[{"name":"Other"}]})", "Other", rf::LoadSceneMode::Single);
    t.Step(2);
    EXPECT_EQ(NoxaServiceDBManager::SqlManager(), db);

    // Destroyed: nothing is registered, and the next EnableDB makes a fresh one.
    rf::Destroy(&NoxaServiceDBManager::Instance()->GetGameObject());
    t.Step();
    EXPECT_EQ(NoxaServiceDBManager::Instance(), nullptr);
    EXPECT_EQ(NoxaServiceDBManager::SqlManager(), nullptr);
    NoxaServiceDBManager::EnableDB();
    ASSERT_NE(NoxaServiceDBManager::SqlManager(), nullptr);
    // The table was created through the destroyed manager, so this query succeeds only if the
    // fresh one opened the same stored data.
    EXPECT_TRUE(NoxaServiceDBManager::SqlManager()->Query("SELECT count(*) FROM scores"));
}

TEST(NoxaServiceDBManagerTest, ASecondManagerRemovesOnlyItselfAndClosesItsDatabase) {
    rf::test::TestEngine t;
    t.LoadScene(R"({"objects":[{"name":"Placed","components":[
        {"type":"NoxaServiceDBManager"},{"type":"SqliteAccess","databasePath":"first.sqlite"}]}]})");
    NoxaServiceDBManager* first = NoxaServiceDBManager::Instance();
    ASSERT_NE(first, nullptr);
    NoxaServiceDBManager::EnableDB();  // a manager is registered: nothing is made
    t.Step();
    EXPECT_EQ(CountNamed(NoxaServiceDBManager::kObjectName), 0);

    rf::GameObject& later = rf::GameObject::Create("Later");
    auto& laterDb = later.AddComponent<rf::SqliteAccess>();
    // The path is set before the first statement, which is expected to leave the database open.
    laterDb.databasePath = "later.sqlite";
    ASSERT_TRUE(laterDb.Execute("CREATE TABLE x(a)"));
    ASSERT_TRUE(laterDb.IsOpen());
    later.AddComponent<NoxaServiceDBManager>();
    t.Step();
    EXPECT_EQ(later.GetComponent<NoxaServiceDBManager>(), nullptr);
    EXPECT_EQ(later.GetComponent<rf::SqliteAccess>(), &laterDb) << "its object and database stay";
    EXPECT_FALSE(laterDb.IsOpen()) << "closed with the manager that removed itself";
    EXPECT_EQ(NoxaServiceDBManager::Instance(), first);
    EXPECT_EQ(NoxaServiceDBManager::SqlManager(), first->DbContext());

    // Without a database component the manager registers with none.
    rf::Destroy(&first->GetGameObject());
    t.Step();
    // No step follows: registration must already be visible when AddComponent returns.
    rf::GameObject::Create("Bare").AddComponent<NoxaServiceDBManager>();
    ASSERT_NE(NoxaServiceDBManager::Instance(), nullptr);
    EXPECT_EQ(NoxaServiceDBManager::SqlManager(), nullptr);
}

}  // namespace
