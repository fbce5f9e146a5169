/*
 * Checks when the simulated rating service counts a rating dialog as due, how the dialog reports
 * its answer, and what choosing to rate does to the app. The fixture joins the service to a
 * simulated app switch and to a scheduler that moves only when a test advances it, so delayed
 * calls come at known milliseconds. Listener and app switch write into one trace, which shows the
 * order of notifications relative to the app leaving and coming back. Tests call the service
 * directly or give run() a string of one-letter steps.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Scheduler.h"
#include "platform/device/SimulatedRatingService.h"

namespace tov {
namespace {

using Choice = SimulatedRatingService::Choice;
using N = RatingService::Notification;

class SimulatedRatingServiceTest : public ::testing::Test {
protected:
    Scheduler scheduler;
    std::vector<std::string> trace;
    // Both callbacks write to the trace, so it is declared first. The 500 is the number of
    // milliseconds until the app comes back by itself after leaving.
    std::shared_ptr<SimulatedAppSwitch> appSwitch = std::make_shared<SimulatedAppSwitch>(
        [this] { trace.push_back("deactivate"); }, [this] { trace.push_back("activate"); }, 500);
    SimulatedRatingService service{appSwitch};

    void SetUp() override {
        Scheduler::setCurrent(&scheduler);
        // The game's settings: two launches and one significant event, no waiting period.
        service.setLaunchesUntilPrompt(2);
        service.setSignificantEventsUntilPrompt(1);
        service.setDaysUntilPrompt(-1);
        service.setDaysBeforeReminding(1);
        service.addListener([this](N n) {
            // Indexed by the numeric value of the notification, so the names must keep the order
            // of the enumerators, and a new enumerator needs a name here.
            const char* names[] = {"rate", "later", "never", "displayed"};
            trace.push_back(names[static_cast<int>(n)]);
        });
    }
    void TearDown() override { Scheduler::setCurrent(nullptr); }

    // L launch, E significant event, D a day passes, R/A/N answer a dialog (rate, later, never), 0 reset.
    void run(const std::string& steps) {
        for (char step : steps) {
            switch (step) {
                case 'L':
                    service.applicationLaunched();
                    break;
                case 'E':
                    service.userDidSignificantEvent();
                    break;
                case 'D':
                    service.passDays(1);
                    break;
                case '0':
                    service.reset();
                    break;
                // R, A and N land here: the dialog is opened and answered at once, with no
                // scheduler step between. A letter not listed above counts as Never.
                default:
                    service.showRateDialog();
                    service.choose(step == 'R' ? Choice::Rate : step == 'A' ? Choice::Later : Choice::Never);
            }
        }
    }
};

TEST_F(SimulatedRatingServiceTest, PromptingRules) {
    struct Case {
        int daysUntilPrompt;
        const char* steps;
        bool met;
    };
    // LEL gives two launches and one event, which meets the limits of 2 and 1 from SetUp, so with
    // -1 the conditions hold at once. With 3 the same steps need three D steps as well.
    const Case cases[] = {
        {-1, "", false},
        // One launch is not enough, nor are launches without a significant event.
        {-1, "LE", false},
        {-1, "LL", false},
        {-1, "LEL", true},
        // The waiting period counts from the first launch.
        {3, "LELDD", false},
        {3, "LELDDD", true},
        // "Later" holds the dialog back for the reminder days.
        {-1, "LELA", false},
        {-1, "LELAD", true},
        // Never again, and rated, are for good...
        {-1, "LELN", false},
        {-1, "LELNDDDLE", false},
        {-1, "LELR", false},
        // ...until a reset, which forgets the choice and the counters.
        {-1, "LELN0", false},
        {-1, "LELN0LEL", true},
    };
    for (const auto& c : cases) {
        // The cases share one service, so counters and choice must be cleared first. The limits
        // from SetUp are not set again and have to survive the reset.
        service.reset();
        service.setDaysUntilPrompt(c.daysUntilPrompt);
        run(c.steps);
        EXPECT_EQ(service.haveRatingConditionsBeenMet(), c.met) << c.steps;
        // An R step sends the app to the store page. Its return is let through here, so that the
        // next case does not begin with the app away.
        scheduler.advanceMs(1000);
        appSwitch->comeBack();
    }
}

TEST_F(SimulatedRatingServiceTest, DialogShowsItsTextsAndReportsTheChoice) {
    service.setDialogTitle("Rate us");
    service.setDialogMessage("Rate and/or Comment this game if you like it!");
    service.setRateLabel("Rate Now");
    service.setLaterLabel("Not Now");
    service.setNeverLabel("Don't ask again");
    service.showRateDialog();
    service.showRateDialog();  // one dialog at a time
    // Listeners hear nothing during the call itself; the notification waits for the scheduler, for
    // which an advance of 0 ms is enough.
    EXPECT_TRUE(trace.empty());
    scheduler.advanceMs(0);
    EXPECT_EQ(trace, std::vector<std::string>{"displayed"});
    EXPECT_EQ(service.dialogsShown(), 1);
    EXPECT_EQ(service.dialogTexts().later, "Not Now");
    EXPECT_EQ(service.dialogTexts().title, "Rate us");

    // The result tells whether there was a dialog to answer. The refused second choice must also
    // leave no "rate" in the trace.
    EXPECT_TRUE(service.choose(Choice::Later));
    EXPECT_FALSE(service.choose(Choice::Rate));  // no dialog any more
    scheduler.advanceMs(0);
    EXPECT_EQ(trace, (std::vector<std::string>{"displayed", "later"}));
}

TEST_F(SimulatedRatingServiceTest, ChoosingToRateOpensTheStorePage) {
    service.setDialogChoice(Choice::Rate, 2000);
    service.showRateDialog();
    // The dialog answers itself 2000 ms after it is shown: at 1999 only "displayed" is there, and
    // the next millisecond adds the choice and the switch away from the app.
    scheduler.advanceMs(1999);
    EXPECT_EQ(trace, std::vector<std::string>{"displayed"});
    scheduler.advanceMs(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"displayed", "rate", "deactivate"}));
    scheduler.advanceMs(500);
    EXPECT_EQ(trace.back(), "activate");
    EXPECT_EQ(service.ratingPagesOpened(), 1);
    EXPECT_TRUE(service.rated());
}

TEST_F(SimulatedRatingServiceTest, AutomaticPromptingShowsTheDialogWhenDue) {
    service.setAutoPrompt(true);
    run("LE");
    EXPECT_FALSE(service.dialogOpen());
    service.applicationLaunched();
    EXPECT_TRUE(service.dialogOpen());
    // After "later" and one day the conditions hold again, as LELAD shows above, so only the
    // switched-off prompting keeps the dialog closed.
    service.setAutoPrompt(false);
    service.choose(Choice::Later);
    service.passDays(1);
    service.applicationLaunched();
    EXPECT_FALSE(service.dialogOpen());
}

TEST_F(SimulatedRatingServiceTest, InAppReviewOnlyWhereAvailable) {
    service.requestInAppReview();
    EXPECT_EQ(service.inAppReviewsRequested(), 0);
    service.setInAppReviewAvailable(true);
    // A request made while unavailable is dropped, not kept for later: the count of 1 comes from
    // this call alone.
    service.requestInAppReview();
    EXPECT_EQ(service.inAppReviewsRequested(), 1);
}

}  // namespace
}  // namespace tov
