/*
 * Covers the promo banner from its arithmetic to its traffic. The first two tables call the pure
 * layout functions, strip for a row of three icons and carousel for the turning clip, with no
 * client running. The fixture tests then start the client against the local server, show a banner
 * on a parent sprite and follow it through its delayed build, its impressions, its turning and its
 * clicks. In showBanner, version 1 builds a strip and version 2 a carousel. The last test reaches
 * the banner through a view, which works out the layout from its own size.
 */
#include <cmath>

#include "platform/core/MouseEvent.h"
#include "platform/core/Sprite.h"
#include "platform/core/Stage.h"
#include "platform/device/KidsStore.h"
#include "platform/net/UrlOpener.h"
#include "promo/Frame1.h"
#include "promo/KelvaroBanner.h"
#include "promo/KelvaroBannerView.h"
#include "promo/McKelvaroBanner.h"
#include "tests/promo/KelvaroFixture.h"
#include "tests/promo/MoreGamesFixture.h"

namespace tov::testing {

using Layout = KelvaroBanner::Layout;
using Answer = PromoEndpoints::Answer;

struct StripCase {
    const char* name;
    Layout layout;
    double thumbSize;
    // The gap before, between and after the icons along the row, so three icons have four gaps.
    double separation;
    std::array<Point, 3> at;
};

class BannerStripTest : public ::testing::TestWithParam<StripCase> {};

TEST_P(BannerStripTest, ThreeIconsShareTheAreaEvenly) {
    const auto& c = GetParam();
    const auto s = KelvaroBanner::strip(c.layout);
    EXPECT_NEAR(s.thumbSize, c.thumbSize, 0.005);
    EXPECT_NEAR(s.separation, c.separation, 0.005);
    // The tolerance of 0.01 allows for expected places rounded to a few digits, such as 0.835 for
    // (100 - 98.333) / 2.
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(s.at[i].x, c.at[i].x, 0.01) << "icon " << i;
        EXPECT_NEAR(s.at[i].y, c.at[i].y, 0.01) << "icon " << i;
    }
}

// In LeaveDialog three thumbnails of 242 take 726 of 742, the 16 left make four gaps of 4, and
// (264 - 242) / 2 centres them at 11. With no thumbnail size, or with one too large for the row (3
// * 120 = 360 over 300), the size becomes (300 - 5) / 3 and the gap 5 / 4 = 1.25. A size over the
// other side is cut to it: 200 instead of 242, which widens the gaps to (742 - 600) / 4 = 35.5.
// The vertical type swaps the axes.
INSTANTIATE_TEST_SUITE_P(
    Layouts, BannerStripTest,
    ::testing::Values(
        StripCase{"LeaveDialog",
                  {.type = "horizontal", .cont_width = 742, .cont_height = 264, .thumb_size = 242},
                  242,
                  4,
                  {Point{4, 11}, Point{250, 11}, Point{496, 11}}},
        StripCase{"NoThumbSize",
                  {.type = "horizontal", .cont_width = 300, .cont_height = 100, .thumb_size = 0},
                  295.0 / 3,
                  1.25,
                  {Point{1.25, 0.835}, Point{100.83, 0.835}, Point{200.42, 0.835}}},
        StripCase{"Vertical",
                  {.type = "vertical", .cont_width = 264, .cont_height = 742, .thumb_size = 242},
                  242,
                  4,
                  {Point{11, 4}, Point{11, 250}, Point{11, 496}}},
        StripCase{"TooLargeForTheRow",
                  {.type = "horizontal", .cont_width = 300, .cont_height = 100, .thumb_size = 120},
                  295.0 / 3,
                  1.25,
                  {Point{1.25, 0.835}, Point{100.83, 0.835}, Point{200.42, 0.835}}},
        StripCase{"CutToTheOtherSide",
                  {.type = "horizontal", .cont_width = 742, .cont_height = 200, .thumb_size = 242},
                  200,
                  35.5,
                  {Point{35.5, 0}, Point{271, 0}, Point{506.5, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BannerStripTypeTest, AnotherTypeIsRefused) {
    EXPECT_THROW(KelvaroBanner::strip({.type = "diagonal", .cont_width = 300, .cont_height = 100}),
                 std::invalid_argument);
}

struct PlacementCase {
    const char* name;
    Layout layout;
    int align;
    KelvaroBanner::Placement expected;
};

class CarouselPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(CarouselPlacementTest, TheCarouselFitsItsAreaByTheAlignment) {
    const auto& c = GetParam();
    // The clip starts at 7, 9, a place no alignment would give, so a case that leaves the position
    // alone can be told from one that sets it to 0.
    const auto p = KelvaroBanner::carousel(c.layout, c.align, {.scaleX = 1, .scaleY = 1, .x = 7, .y = 9});
    EXPECT_NEAR(p.scaleX, c.expected.scaleX, 0.0005);
    EXPECT_NEAR(p.scaleY, c.expected.scaleY, 0.0005);
    EXPECT_NEAR(p.x, c.expected.x, 0.05);
    EXPECT_NEAR(p.y, c.expected.y, 0.05);
}

// About 0.479, so the 290 wide design becomes some 139 wide. Only the horizontal scale has the
// 1.15 factor.
constexpr double kH = 115.0 / 240;  // 1.15 x an area 100 high, over the 240 design height
constexpr double kV = 150.0 / 290;  // an area 150 wide over the 290 design width

// The clip's origin is the middle of its top edge. Right-aligned, its x is therefore half a width
// from the end, 500 - 145 * kH = 430.5, and the centre case is plainly 250. Vertical banners keep
// x at 160 / 2 = 80 and move y instead: the middle is 300 - 120 * kV = 237.9 and the bottom 600 -
// 240 * kV = 475.9. An alignment outside -1 to 1 still scales the clip but leaves its place.
INSTANTIATE_TEST_SUITE_P(
    Alignments, CarouselPlacementTest,
    ::testing::Values(PlacementCase{"HorizontalRight",
                                    {.type = "horizontal", .width = 500, .cont_height = 100},
                                    1,
                                    {kH, kH, 500 - 145 * kH, 0}},
                      PlacementCase{"HorizontalCentre",
                                    {.type = "horizontal", .width = 500, .cont_height = 100},
                                    0,
                                    {kH, kH, 250, 0}},
                      PlacementCase{"HorizontalLeft",
                                    {.type = "horizontal", .width = 500, .cont_height = 100},
                                    -1,
                                    {kH, kH, 145 * kH, 0}},
                      PlacementCase{"VerticalTop",
                                    {.type = "vertical", .width = 160, .height = 600, .cont_width = 150},
                                    -1,
                                    {kV, kV, 80, 0}},
                      PlacementCase{"VerticalMiddle",
                                    {.type = "vertical", .width = 160, .height = 600, .cont_width = 150},
                                    0,
                                    {kV, kV, 80, 300 - 120 * kV}},
                      PlacementCase{"VerticalBottom",
                                    {.type = "vertical", .width = 160, .height = 600, .cont_width = 150},
                                    1,
                                    {kV, kV, 80, 600 - 240 * kV}},
                      PlacementCase{"OtherAlignmentKeepsThePlace",
                                    {.type = "horizontal", .width = 500, .cont_height = 100},
                                    4,
                                    {kH, kH, 7, 9}}),
    [](const auto& info) { return std::string(info.param.name); });

// The banner against the real local server, drawn from the game's library.
class KelvaroBannerTest : public KelvaroFixture {
protected:
    // The base comes first, since the stage has to be ready to take the parent. The shared library
    // must be in place before a banner or view is built from it.
    void SetUp() override {
        KelvaroFixture::SetUp();
        Library::setShared(MoreGamesFixture::gameLibrary());
        parent = std::make_shared<Sprite>();
        parent->setName("screen");
        h.stage().addChild(parent);
    }
    // The parent leaves the stage while the client is still up. The launcher and the kids setting
    // are global, and a launcher set by a test refers to that test's local variables, so it must
    // not outlive the test. The library goes last, after the base has finished with the client.
    void TearDown() override {
        h.stage().removeChild(parent.get());
        parent.reset();
        UrlOpener::setLauncher(nullptr);
        KidsStore::reset();
        KelvaroFixture::TearDown();
        Library::setShared(nullptr);
    }

    // A banner of 500 x 100 with the icon area over all of it, built after its 100 ms.
    void showBanner(int version) {
        // The banner is built only after kBuildDelayMs, and deliver then lets its requests reach
        // the server. Before that, sent would not see them.
        Kelvaro::initWithData(kKey, version, 0);
        Kelvaro::show("horizontal", 0, 0, 500, 100, *parent, 0, 0, 500, 100, 0);
        h.advanceMs(KelvaroBanner::kBuildDelayMs);
        deliver();
    }

    // Only carousel impressions carry a game_id. A strip reports its games together under
    // id_campaigns, so the filter leaves those out. Each entry is campaign and game id, as in
    // "11_101".
    std::vector<std::string> carouselImpressions() const {
        std::vector<std::string> games;
        for (const auto& r : sent("sendData/impression"))
            if (!r.queryValue("game_id").empty())
                games.push_back(r.queryValue("id_campaign") + "_" + r.queryValue("game_id"));
        return games;
    }

    McKelvaroBanner& carousel() { return *Kelvaro::banner()->carouselClip(); }
    void pressArrow(const char* name) {
        // The arrows act on the press, unlike the thumbnails, which act on the release. The event
        // goes straight to the arrow, so the 0, 0 position does not matter.
        MouseEvent press(MouseEvent::MOUSE_DOWN, 0, 0);
        carousel().getChildByName(name)->dispatchEvent(press);
    }

    std::shared_ptr<Sprite> parent;
};

TEST_F(KelvaroBannerTest, TheCarouselSendsOneImpressionPerGameOfEachBuiltBanner) {
    withConsent(true);
    start();
    showBanner(2);
    ASSERT_TRUE(Kelvaro::banner()->carouselClip());
    EXPECT_EQ(carouselImpressions(), std::vector<std::string>{"11_101"});
    // Right, right, left shows the second, the third and again the second game. The first was
    // counted at the build, so three impressions are expected and not four.
    for (const char* arrow : {"btnRight", "btnRight", "btnLeft"}) {
        pressArrow(arrow);
        deliver();  // one by one, so that they arrive in order
    }
    EXPECT_EQ(carouselImpressions(), (std::vector<std::string>{"11_101", "15_105", "14_109"}))
        << "a game shown again in the same banner is not counted again";
    EXPECT_EQ(sent(PromoEndpoints::kCampaignRoute).size(), 1u) << "each show asks for the next data";

    // The record of counted games belongs to one built banner. Showing it again starts a new one,
    // and its first game becomes the fourth impression.
    Kelvaro::show("horizontal", 0, 0, 500, 100, *parent, 0, 0, 500, 100, 0);
    h.advanceMs(KelvaroBanner::kBuildDelayMs);
    deliver();
    EXPECT_EQ(carouselImpressions().back(), "11_101") << "a rebuilt banner counts its first game again";
    EXPECT_EQ(carouselImpressions().size(), 4u);
}

TEST_F(KelvaroBannerTest, TheCarouselTurnsOnlyOnTheStageAndInFront) {
    withConsent(true);
    start();
    showBanner(2);
    ASSERT_EQ(carousel().index(), 0);
    // A turn takes 5000 ms, and the extra 200 leave room for the step of the clock. The waits of
    // 6000 below are longer than a full turn, so a timer still running would show.
    h.advanceMs(5200);
    EXPECT_EQ(carousel().index(), 1) << "it turns every 5 seconds";

    h.stage().removeChild(parent.get());
    h.advanceMs(6000);
    EXPECT_EQ(carousel().index(), 1) << "not while off the stage";
    h.stage().addChild(parent);
    h.deactivate();
    h.advanceMs(6000);
    EXPECT_EQ(carousel().index(), 1) << "not while the app is in the background";
    h.activate();
    h.advanceMs(5200);
    EXPECT_EQ(carousel().index(), 2);
}

TEST_F(KelvaroBannerTest, AnArrowPausesTheTurningFor5Seconds) {
    withConsent(true);
    start();
    showBanner(2);
    // After 3000 ms the current turn has 2000 left. The press adds a pause of 5000, so the next
    // turn falls 7000 ms after it: not yet at 6800, but done at 7200.
    h.advanceMs(3000);
    pressArrow("btnRight");
    EXPECT_EQ(carousel().index(), 1);
    h.advanceMs(6800);
    EXPECT_EQ(carousel().index(), 1) << "5 s of pause, then the 2 s left of the turn";
    h.advanceMs(400);
    EXPECT_EQ(carousel().index(), 2);
}

TEST_F(KelvaroBannerTest, AStripSendsItsGamesAtOnceAndPlacesThreeIcons) {
    withConsent(true);
    start();
    showBanner(1);
    auto impressions = sent("sendData/impression");
    ASSERT_EQ(impressions.size(), 1u);
    // One request names the five games in the order of the data, including the two that the strip
    // has no room for.
    EXPECT_EQ(impressions[0].queryValue("id_campaigns"), "11_101,15_105,14_109,13_113,12_117");
    EXPECT_EQ(impressions[0].queryValue("master_id"), std::to_string(PromoEndpoints::kFirstMasterId));
    const auto& icons = Kelvaro::banner()->icons();
    ASSERT_EQ(icons.size(), 5u);
    const auto s = KelvaroBanner::strip(*Kelvaro::banner()->layout());
    // Icons exist for the five games, but only the first three are put on the stage, at the places
    // that strip gives for the banner's own layout.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(icons[i]->stage()) << "icon " << i;
        EXPECT_DOUBLE_EQ(icons[i]->x(), s.at[i].x);
    }
    EXPECT_FALSE(icons[3]->stage()) << "a strip shows three";
    Kelvaro::hide();
    EXPECT_EQ(parent->numChildren(), 0) << "hide takes the banner away";
}

TEST_F(KelvaroBannerTest, ATappedThumbnailReportsTheClickAndOpensTheStore) {
    std::vector<std::string> opened;
    // Stands in for the system's opener: it keeps the last argument, the address, and returns true
    // so that the launch counts as done.
    UrlOpener::setLauncher([&](const std::vector<std::string>& argv) {
        opened.push_back(argv.back());
        return true;
    });
    KidsStore::set(false);
    withConsent(true);
    start();
    showBanner(1);
    int clicked = 0;
    Kelvaro::DISPACHER().addEventListener(Kelvaro::BANNER_CLICKED, [&](Event&) { ++clicked; });
    // The second icon, campaign 15 and game 105. The click form sends the campaign id as
    // creative_id, which is why 15 is expected there.
    auto thumb = Kelvaro::banner()->icons().at(1);
    MouseEvent release(MouseEvent::MOUSE_UP, 0, 0);
    thumb->thumb->dispatchEvent(release);
    deliver();
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(opened, std::vector<std::string>{thumb->market()});
    auto clicks = sent("sendData/click");
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].method, "POST");
    EXPECT_EQ(clicks[0].formValue("id_game"), "105");
    EXPECT_EQ(clicks[0].formValue("creative_id"), "15");
    EXPECT_EQ(clicks[0].formValue("device_id"), kAdId);
    EXPECT_EQ(clicks[0].formValue("master_id"), std::to_string(PromoEndpoints::kFirstMasterId));
}

TEST_F(KelvaroBannerTest, ShowBeforeAnyDataDrawsNothingAndAsksForIt) {
    withConsent(true);
    // A garbage authentication answer leaves no banner data, so the first show has nothing to
    // draw. It still asks for a campaign, whose answer is kept and not drawn until the second
    // show.
    endpoints.setAnswer(PromoEndpoints::kAuthRoute, Answer::Garbage);
    start();
    showBanner(2);
    EXPECT_EQ(parent->numChildren(), 0);
    EXPECT_EQ(sent(PromoEndpoints::kCampaignRoute).size(), 1u);
    ASSERT_TRUE(Kelvaro::dataNextLoaded()) << "the campaign answer waits for the next show";
    showBanner(2);
    EXPECT_EQ(parent->numChildren(), 1);
}

TEST_F(KelvaroBannerTest, AViewAsksForABannerOfItsOnScreenSize) {
    withConsent(true);
    start();
    auto view = Library::shared()->createAs<KelvaroBannerView>(KelvaroBannerView::kLinkage);
    ASSERT_TRUE(view);
    // The scale is set before the view joins the stage, because joining is what asks for the
    // banner. The view then resets its own scale to 1 and hands the reduced size to the layout, so
    // the banner is not shrunk twice.
    view->setScaleX(0.8);
    view->setScaleY(0.8);
    parent->addChild(view);
    EXPECT_EQ(view->type(), "horizontal");
    EXPECT_EQ(view->scaleX(), 1);
    EXPECT_EQ(KelvaroBannerView::getInstance(*parent), view.get());
    const auto& layout = *Kelvaro::banner()->layout();
    // The sizes fit an area of 742 x 264 and a thumbnail of 242, as in the LeaveDialog case,
    // scaled by 0.8 with the fraction dropped: 593.6 gives 593, 211.2 gives 211 and 193.6 gives
    // 193.
    EXPECT_NEAR(layout.width, 624, 0.5);
    EXPECT_NEAR(layout.height, 240, 0.5);
    EXPECT_EQ(layout.cont_x, 16);
    EXPECT_EQ(layout.cont_y, 16);
    EXPECT_EQ(layout.cont_width, 593);
    EXPECT_EQ(layout.cont_height, 211);
    EXPECT_EQ(layout.thumb_size, 193);
    // The layout is known as soon as the view is added, but the background clip exists only after
    // the build delay.
    h.advanceMs(KelvaroBanner::kBuildDelayMs);
    EXPECT_TRUE(Kelvaro::banner()->back() && Kelvaro::banner()->back()->stage());

    parent->removeChild(view.get());
    EXPECT_FALSE(Kelvaro::banner()->back()) << "off the stage the banner goes";
    // Gives up the test's own reference, after which getInstance must return null and not a
    // pointer to a view that is gone.
    view.reset();
    EXPECT_EQ(KelvaroBannerView::getInstance(*parent), nullptr) << "a view that is gone is not found";
}

}  // namespace tov::testing
