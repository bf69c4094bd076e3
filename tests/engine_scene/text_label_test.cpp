/*
 * Follows text from font choice to pixels: a font name resolves to a list of families, a string is
 * shaped with it, and a label is drawn into an off-screen canvas whose pixels are read back. Apart
 * from the fixed box width and the empty text, sizes are compared with loose bounds or with each
 * other, so exact glyph metrics do not matter.
 */
#include <gtest/gtest.h>

#include <cairo.h>
#include <string>

#include "engine/scene/render_texture.h"
#include "engine/scene/text_label.h"
#include "engine/text/font_resolver.h"
#include "engine/text/text_renderer.h"
#include "scene_test_support.h"

using namespace engine;
using scene_test::SceneTest;

namespace {

struct Sample {
    const char* language;
    const char* text;
};

// "Drawing saved" in the game's eleven languages.
const Sample kSamples[] = {
    {"Chinese", "图画已保存，请在图库中查看"},
    {"French", "Dessin enregistré. Regarde-le dans la galerie"},
    {"German", "Zeichnung gespeichert. Schau in die Galerie"},
    {"Spanish", "Dibujo guardado. Míralo en la galería"},
    {"Russian", "Рисунок сохранён. Посмотри в галерее"},
    {"Korean", "그림이 저장되었습니다. 갤러리에서 확인하세요"},
    {"Japanese", "絵を保存しました。ギャラリーで見てね"},
    {"Dutch", "Tekening opgeslagen. Kijk in de galerij"},
    {"Arabic", "تم حفظ الرسم. تحقق منه في المعرض"},
    {"Hindi", "चित्र सहेजा गया। गैलरी में देखें"},
    {"English", "Drawing saved successfully. Check it here"},
};

class TextLabelTest : public SceneTest {};

TEST_F(TextLabelTest, EveryLanguageRendersWithoutMissingGlyphs) {
    for (const Sample& sample : kSamples) {
        SCOPED_TRACE(sample.language);
        // Shaped once outside the label to get the count of missing glyphs. Ink alone could not
        // tell, since a placeholder box leaves pixels too.
        RenderedText shaped =
            renderText(sample.text, resolveFont("Arial Rounded MT Bold"), 30, Size{}, TextAlignment::Center);
        ASSERT_NE(shaped.surface, nullptr);
        EXPECT_EQ(shaped.missingGlyphs, 0);
        cairo_surface_destroy(shaped.surface);

        TextLabel* label = TextLabel::create(sample.text, "Arial Rounded MT Bold", 30);
        label->setColor({255, 0, 0});
        EXPECT_GT(label->contentSize().width, 60);
        EXPECT_GT(label->contentSize().height, 20);
        RenderTexture* canvas = RenderTexture::create(1000, 100);
        label->setPosition(500, 50);
        canvas->begin();
        label->visit();
        canvas->end();
        int inked = scene_test::coveredPixels(canvas->surface());
        EXPECT_GT(inked, 300);
        // Tinted glyphs: red only.
        bool onlyRed = true;
        for (int y = 0; y < 100 && onlyRed; ++y)
            for (int x = 0; x < 1000 && onlyRed; ++x) {
                scene_test::Pixel p = scene_test::pixelAt(canvas->surface(), x, y);
                // Pixels are premultiplied, so pure red has red equal to alpha at any coverage: a
                // half-covered edge is {128, 0, 0, 128}. A clear pixel passes as well, which is
                // why the ink is counted first.
                onlyRed = p.g == 0 && p.b == 0 && p.r == p.a;
            }
        EXPECT_TRUE(onlyRed);
    }
}

TEST_F(TextLabelTest, UnknownFontNamesGetTheRoundedFontWithScriptFallbacks) {
    for (const char* name : {"Arial Rounded MT Bold", "No Such Font", "", "missing.ttf"}) {
        SCOPED_TRACE(name);
        FontChoice choice = resolveFont(name);
        // A search from position 0 backwards can match only at the start, so 0 means the list
        // begins with this family. The script fallbacks below may stand anywhere after it.
        EXPECT_EQ(choice.families.rfind("Comfortaa, ", 0), 0u) << choice.families;
        EXPECT_NE(choice.families.find("WenQuanYi Micro Hei"), std::string::npos);
        EXPECT_NE(choice.families.find("Amiri"), std::string::npos);
        EXPECT_NE(choice.families.find("Lohit Devanagari"), std::string::npos);
    }
    EXPECT_TRUE(resolveFont("Arial Rounded MT Bold").bold);
    EXPECT_EQ(resolveFont("DejaVu Sans").families.rfind("DejaVu Sans, ", 0), 0u) << "an installed family stays";
}

TEST_F(TextLabelTest, ABoxWidthWrapsTheLines) {
    const char* text = "Drawing saved successfully. Check it here in the gallery";
    TextLabel* line = TextLabel::create(text, "Arial Rounded MT Bold", 20);
    TextLabel* boxed = TextLabel::create(text, "Arial Rounded MT Bold", 20, Size(200, 0), TextAlignment::Center);
    EXPECT_GT(line->contentSize().width, 300);
    EXPECT_EQ(boxed->contentSize().width, 200);
    EXPECT_GT(boxed->contentSize().height, 2.5f * line->contentSize().height);
}

TEST_F(TextLabelTest, ChangingTheTextOrSizeLaysItOutAgain) {
    TextLabel* label = TextLabel::create("1", "Arial Rounded MT Bold", 20);
    // Held by value, so the later change of text cannot alter the size compared against.
    Size one = label->contentSize();
    label->setText("1 2 3 4");
    EXPECT_GT(label->contentSize().width, 2 * one.width);
    Size text = label->contentSize();
    // Going from 20 to 40 should about double the height; the factor of 1.5 leaves room for
    // rounding of the metrics.
    label->setFontSize(40);
    EXPECT_GT(label->contentSize().height, 1.5f * text.height);
    label->setText("");
    EXPECT_EQ(label->contentSize().width, 0);
}

}  // namespace
