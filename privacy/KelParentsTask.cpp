/*
 * Shows the quiz's question on the drawn clip and passes the number on a pressed button to the
 * quiz, which judges it and keeps the state. Scripts read and write that state through bound
 * properties; a new version or an answer that calls for another question redraws the texts.
 */
#include "privacy/KelParentsTask.h"

#include "platform/core/MouseEvent.h"
#include "platform/render/TextField.h"
#include "privacy/ConsentClips.h"
#include "privacy/PopupValue.h"

namespace tov {

KelParentsTask::KelParentsTask() : mc(ConsentClips::make("McParentsTask")) {
    addChild(mc);
    mc->getChildByName("txt_wrong")->setVisible(false);
    // One listener on the whole clip serves the answer buttons; onPress finds the pressed one from
    // the event's target.
    _press = mc->addEventListener(MouseEvent::MOUSE_DOWN, [this](Event& e) { onPress(e); });
    showQuestion();

    // Binds one integer field of the quiz, picked by member pointer, for reading and writing.
    const auto whole = [this](const char* name, int ParentsTaskQuiz::*field) {
        bindWhole(
            name, [this, field] { return _quiz.*field; }, [this, field](int v) { _quiz.*field = v; });
    };
    whole("state", &ParentsTaskQuiz::state);
    whole("result", &ParentsTaskQuiz::result);
    whole("errorK", &ParentsTaskQuiz::errorK);
    whole("errorMax", &ParentsTaskQuiz::errorMax);
    bindWhole("version", nullptr, [this](int v) {
        _quiz.setVersion(v);
        showQuestion();
    });
}

void KelParentsTask::showQuestion() {
    auto task = mc->getChild<TextField>("txt_task");
    auto marker = mc->getChild<TextField>("txt_X");
    task->setText(_quiz.task());
    marker->setText(_quiz.marker());
    // The task's height depends on the question, so it is placed again relative to the marker each
    // time.
    task->setY(marker->y() - _quiz.taskAboveMarker());
    for (int i = 0; i < ParentsTaskQuiz::kButtons; ++i) {
        auto button = mc->getChild<DisplayObjectContainer>(ConsentClips::buttonName(i));
        if (auto txt = button ? button->getChild<TextField>("txt") : nullptr) {
            txt->setText(std::to_string(_quiz.buttons()[i]));
        }
    }
}

void KelParentsTask::onPress(Event& e) {
    // Only the answer buttons count: clips that hold a text field "txt".
    auto* button = dynamic_cast<DisplayObjectContainer*>(e.targetObject());
    auto txt = button ? button->getChild<TextField>("txt") : nullptr;
    if (!txt) return;
    // The answer is taken from the label, so what showQuestion writes there is what gets judged.
    if (_quiz.answer(PopupValue::text(txt->text()).toWhole())) showQuestion();
    if (_quiz.state == 2) mc->getChildByName("txt_wrong")->setVisible(true);
}

void KelParentsTask::dispose() {
    // The handler captures this, so it is removed before the clip is released; a second call skips
    // the block.
    if (mc) {
        mc->removeEventListener(MouseEvent::MOUSE_DOWN, _press);
        removeChild(mc.get());
        mc.reset();
    }
    KelEf::dispose();
}

}  // namespace tov
