/*
 * Follows a material from JSON text, through the asset store, to the renderer that draws it.
 * Parsing must fill in defaults and name the key that is wrong, and texture lookups go through a
 * resolver passed in by the caller. Loaded materials are shared assets, so a renderer gives out
 * its own copy before anything is changed. The last test checks that such copies do not break up
 * instanced drawing.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Core.h"
#include "engine/core/scene/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace rf {
namespace {

TEST(MaterialFile, ReadsEveryKeyAndNamesTheBadOne) {
    // The null resolver is enough here because the JSON has no texture key to look up.
    auto ok = ParseMaterial(Json::parse(R"({"shader": "sky", "color": [0.1, 0.2, 0.3],
        "floats": {"_Rotation": 45}, "colors": {"_BottomColor": "#ff000080"}})"),
                            nullptr);
    ASSERT_TRUE(ok) << ok.Error();
    const Material& read = **ok;
    EXPECT_EQ(read.Shader(), ShaderKind::Sky);
    // Three components were given, so alpha is filled in as 1.
    EXPECT_EQ(read.MainColor(), glm::vec4(0.1f, 0.2f, 0.3f, 1.f));
    EXPECT_EQ(read.GetFloat(MaterialProperty::kRotation), 45.f);
    // The eight-digit form carries alpha in its last two digits: 0x80 is 128, and 128 / 255 is
    // about 0.502.
    EXPECT_NEAR(read.GetColor(MaterialProperty::kBottomColor).a, 128.f / 255.f, 1e-6f);

    // The key is the text the error must contain; a nested entry is named with its group, as in
    // floats._Rotation.
    struct Bad {
        const char* json;
        const char* key;
    };
    const Bad bad[] = {
        {R"({"shader": "glass"})", "shader"},
        {R"({"color": [1, "x", 0]})", "color"},
        {R"({"color": true})", "color"},
        {R"({"floats": {"_Rotation": "fast"}})", "floats._Rotation"},
        {R"({"colors": {"_BottomColor": [1]}})", "colors._BottomColor"},
        {R"({"texture": "textures/none"})", "texture"},
        {R"({"shininess": 3})", "shininess"},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.json);
        // Fails for any path, so the texture row is refused without touching the disk. The other
        // rows have no texture key.
        auto noTexture = [](const std::string& path) -> Result<std::shared_ptr<Texture>> {
            return Fail("no file " + path);
        };
        const auto read = ParseMaterial(Json::parse(b.json), noTexture);
        EXPECT_FALSE(read);
        EXPECT_NE(read.Error().find(b.key), std::string::npos) << read.Error();
    }
}

TEST(MaterialFile, TexturePathsStayInsideTheAssetFolder) {
    const std::string dir = test::MakeTempDir();
    const std::string file = dir + "/m.material.json";
    {
        // The inner block closes the stream, which flushes the JSON to disk before the loader
        // opens the file.
        std::ofstream out(file);
        out << R"({"texture": "../../etc/passwd"})";
    }
    const auto read = LoadMaterialFile(file, FileTextureResolver(dir));
    EXPECT_FALSE(read);
    // Matching this text shows that the path was refused for where it leads, not because a file
    // could not be found or decoded.
    EXPECT_NE(read.Error().find("inside the asset folder"), std::string::npos) << read.Error();
    test::RemoveTree(dir);
}

TEST(MaterialFile, TexturesComeFromTheAssetStoreAndAreShared) {
    test::TestEngine t(test::HeadlessRenderConfig());
    auto material = Assets::Load<Material>("materials/TestTextured");
    ASSERT_TRUE(material);
    ASSERT_TRUE(material->MainTexture());
    EXPECT_EQ(material->MainTexture()->Width(), 8);
    // Compares pointers, not contents: the material must hold the very texture that the store
    // hands out for this id.
    EXPECT_EQ(material->MainTexture(), Assets::Load<Texture>("textures/Checker"));
    EXPECT_FALSE(Assets::Load<Material>("materials/Missing"));
}

// Puts the given mesh and material on a new object without cloning either, so segments made with
// the same arguments share both.
GameObject& MakeSegment(const std::shared_ptr<const Mesh>& mesh,
                        const std::shared_ptr<Material>& m) {
    GameObject& o = GameObject::Create("Segment");
    o.AddComponent<MeshFilter>().SetSharedMesh(mesh);
    o.AddComponent<MeshRenderer>().SetSharedMaterial(m);
    return o;
}

// Changes through a renderer's material act on its own copy and never on the asset.
TEST(RendererMaterial, InstanceIsCopiedOnFirstUseAndNeverTouchesTheAsset) {
    test::TestEngine t(test::HeadlessRenderConfig());
    auto asset = Assets::Load<Material>("materials/TestRed");
    ASSERT_TRUE(asset);
    ASSERT_TRUE(asset->IsAsset());
    // Taken by value, so it still holds the original colour when the asset is compared after the
    // copy was recoloured.
    const glm::vec4 assetColor = asset->MainColor();
    auto mesh = BuiltinMesh("cube");
    auto& a = *MakeSegment(mesh, asset).GetComponent<MeshRenderer>();
    auto& b = *MakeSegment(mesh, asset).GetComponent<MeshRenderer>();

    // Must be checked before the first GetMaterial call, since that call is what switches the
    // renderer from the asset to its own copy.
    EXPECT_EQ(a.DrawnMaterial(0), asset.get());
    Material& own = a.GetMaterial();
    EXPECT_NE(&own, asset.get());
    EXPECT_EQ(&a.GetMaterial(), &own) << "the copy is made once";
    own.SetMainColor({0, 1, 0, 0.5f});
    EXPECT_EQ(asset->MainColor(), assetColor);
    EXPECT_EQ(a.DrawnMaterial(0), &own);
    EXPECT_EQ(b.DrawnMaterial(0), asset.get());
    EXPECT_EQ(a.SharedMaterial(), asset);

    // Assigning an asset drops the copy; assigning a made material uses it as it is.
    a.SetMaterial(asset);
    EXPECT_FALSE(a.HasMaterialInstance());
    // The test keeps its own pointer to the clone, so it can change the material after handing it
    // to the renderer.
    auto made = asset->Clone();
    b.SetMaterial(made);
    EXPECT_EQ(b.DrawnMaterial(0), made.get());
    made->SetMainColor({0, 0, 1, 0});  // a fade held by someone else shows on the renderer
    EXPECT_EQ(b.DrawnMaterial(0)->MainColor().a, 0.f);
}

// A tower's segments, each with its own material copy, still draw in a handful of calls.
TEST(RendererMaterial, OwnCopiesBatchIntoFewDrawCalls) {
    test::TestEngine t(test::HeadlessRenderConfig());
    GameObject& cam = GameObject::Create("Camera");
    cam.SetTag(Camera::kMainCameraTag);
    cam.AddComponent<Camera>();
    cam.GetTransform().SetPosition({0, 0, -30});
    auto asset = Assets::Load<Material>("materials/TestRed");
    // One mesh serves all segments; instancing needs the same geometry for everything in a draw
    // call.
    auto mesh = std::make_shared<const Mesh>(CreateRingSector(0.5f, 2.f, 60.f, 0.3f));
    for (int i = 0; i < 180; ++i) {
        GameObject& o = MakeSegment(mesh, asset);
        // Heights run from -15 to 14 and repeat every 30 segments, which puts six at each height.
        o.GetTransform().SetPosition({0.f, float(i % 30) - 15.f, 0.f});
        // The 90 odd segments get a copy with a red value of their own, for example 0.25 for i =
        // 45. The 90 even ones stay on the asset.
        if (i % 2)
            o.GetComponent<MeshRenderer>()->GetMaterial().SetMainColor({float(i) / 180.f, 0, 1, 1});
    }
    t.Step();
    const FrameStats& stats = RenderSystem::Current()->LastFrameStats();
    EXPECT_EQ(stats.instances, 180);
    EXPECT_EQ(stats.drawCalls, 1) << "one instanced draw for all segments (no sky material set)";
}

}  // namespace
}  // namespace rf
