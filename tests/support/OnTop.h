#pragma once
// Acting on a form that the code under test opens, once it is the form on
// top. A form that reads the company's data as it opens waits for it in a
// worker first, whose wait runs the event loop: a timer of the next turn
// would still find the opener on top.
//
//     testsupport::WhenOnTop<frmHKettei02> list([&](frmHKettei02& form) { form.accept(); });
//     button->click(); // opens the list

#include "platform/ui/Form.h"

#include <QTimer>

#include <functional>

namespace testsupport {

template <class F> class WhenOnTop {
public:
    explicit WhenOnTop(std::function<void(F&)> act) : m_act(std::move(act))
    {
        m_poll.callOnTimeout([this] {
            auto* form = qobject_cast<F*>(ui::topForm());
            if (!form)
                return;
            m_poll.stop();
            m_acted = true;
            m_act(*form);
        });
        m_poll.start(0);
    }

    bool acted() const { return m_acted; }

private:
    std::function<void(F&)> m_act;
    QTimer m_poll;
    bool m_acted = false;
};

} // namespace testsupport
