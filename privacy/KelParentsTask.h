#pragma once
#include <memory>

#include "platform/core/MovieClip.h"
#include "privacy/KelEf.h"
#include "privacy/ParentsTaskQuiz.h"

namespace tov {

// The parental gate: a question only a grown-up answers easily, and six answer buttons. It
// exposes its state (-1 no answer, 1 right, 2 one wrong and a new question, 3 failed) for the
// script to poll; it closes nothing by itself.
class KelParentsTask : public KelEf {
public:
    KelParentsTask();
    void dispose() override;

    const ParentsTaskQuiz& quiz() const { return _quiz; }
    std::shared_ptr<MovieClip> mc;

private:
    void showQuestion();
    void onPress(Event& e);

    ParentsTaskQuiz _quiz;
    EventDispatcher::ListenerId _press = 0;
};

}  // namespace tov
