#include "personnel/search/frmJinjiSiborikomi2.h"

#include "common/Context.h"
#include "common/Messages.h"
#include "common/Shell.h"
#include "formkit/FieldControls.h"
#include "formkit/FormHelp.h"
#include "formkit/Guarded.h"
#include "formkit/LeaveCheck.h"
#include "formkit/ShowRefusal.h"
#include "formkit/Widgets.h"
#include "personnel/search/PersonnelListReports.h"
#include "personnel/search/SearchResultGrid.h"
#include "personnel/search/SearchWidgets.h"
#include "platform/base/Clock.h"
#include "platform/base/Text.h"
#include "platform/report/Layout.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Choice.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Input.h"
#include "platform/ui/Lines.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Wait.h"

#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using personnel::ListScope;
using personnel::searchButton;
using personnel::searchFormInput;
using personnel::SearchResultGrid;

namespace {

QLabel* label(QWidget* parent, const QString& caption, double left, double top, double width, double height,
              Qt::Alignment align = Qt::AlignLeft)
{
    auto* l = new QLabel(caption, parent);
    l->setAlignment(align | Qt::AlignVCenter);
    ui::setGeometryTwips(l, left, top, width, height);
    return l;
}

void inputError(const QString& text)
{
    ui::message(text, messages::kInputErrorTitle, ui::Icon::Critical);
}

} // namespace

frmJinjiSiborikomi2::frmJinjiSiborikomi2(QWidget* parent)
    : ui::Form(parent, ui::Placement::Docked), m_purpose(context::current().searchPurpose),
      m_store(shell::companyConnection())
{
    setWindowTitle(QStringLiteral("退職者検索"));
    setSizeTwips(7680, 4395);
    m_leaveCheck = new LeaveCheck(this);

    QLabel* caption = label(this, QStringLiteral("退職日:"), 120, 120, 795, 255, Qt::AlignRight);
    m_from = new QLineEdit(this);
    m_from->setObjectName(QStringLiteral("Text1"));
    ui::setGeometryTwips(m_from, 300, 420, 2175, 270);
    label(this, QStringLiteral("から"), 2520, 480, 435, 195, Qt::AlignHCenter);
    m_to = new QLineEdit(this);
    m_to->setObjectName(QStringLiteral("Text2"));
    ui::setGeometryTwips(m_to, 2940, 420, 2175, 270);
    QLabel* untilNote = label(this, QStringLiteral("までに退職した社員をリストアップします"), 360, 780, 4200, 255);
    ui::labelFor(caption, m_from);
    // "から" joins the two dates and captions neither: the second is named
    // by what it is. What the dates do comes before the example, which read
    // next to "までに退職した" would sound like the date itself.
    m_to->setAccessibleName(QStringLiteral("退職日 まで"));
    ui::describeBy(untilNote, m_to);
    // A little wider than designed, so the example date is not cut. It
    // tells the form of both dates.
    ui::describeBy(fieldHint(m_from, QStringLiteral("入力例： 2001/3/31"), 960, 120, 1695, 195), m_to);
    for (QLineEdit* box : {m_from, m_to})
        ui::dateBox(box);
    m_leaveCheck->guard(m_from, [this] { return leaveDate(m_from, false); });
    m_leaveCheck->guard(m_to, [this] { return leaveDate(m_to, true); });

    QPushButton* cancelButton =
        searchButton(this, QStringLiteral("Command2"), QStringLiteral("キャンセル(&C)"), 5100, 1020);
    connect(cancelButton, &QPushButton::clicked, this, &frmJinjiSiborikomi2::cancel);
    m_leaveCheck->exempt(cancelButton);
    QPushButton* list =
        searchButton(this, QStringLiteral("Command1"), QStringLiteral("対象者リスト\nの表示(&F)"), 6360, 1020);
    connect(list, &QPushButton::clicked, this, &frmJinjiSiborikomi2::showList);
    QPushButton* help = helpPictureButton(this, help::kJin, 3005, 6900, 60);
    help->setObjectName(QStringLiteral("Command3"));
    help->setStyleSheet(QStringLiteral("background-color: rgb(255, 224, 192);"));
    m_leaveCheck->exempt(help);

    ui::lineTwips(this, 120, 1740, 7440, QColor(0, 0, 128), ui::LineRuns::Across, 45);

    m_list = new SearchResultGrid(this, 120, 1920, QStringLiteral("Label1"), 5160, 2040);
    QPushButton* all =
        searchButton(this, QStringLiteral("Command4"), QStringLiteral("対象者全員を\n選択　次へ(&Z)"), 6360, 2520);
    connect(all, &QPushButton::clicked, this, [this] { forward(ListScope::AllListed); });
    QPushButton* one =
        searchButton(this, QStringLiteral("Command5"), QStringLiteral("対象者１名を\n選択　次へ(&I)"), 6360, 3120);
    connect(one, &QPushButton::clicked, this, [this] { forward(ListScope::OneEmployee); });
    // Enter on a listed retiree hands that one over, as the button does.
    ui::chooseOnEnter(m_list->grid(), [this] { forward(ListScope::OneEmployee); });
    QPushButton* close = searchButton(this, QStringLiteral("Command6"), QStringLiteral("閉じる(&B)"), 6360, 3720);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    m_leaveCheck->exempt(close);
    searchFormInput(this);

    // Tab in reading order, from the dates at the top.
    QWidget* order[] = {m_from, m_to, cancelButton, list, m_list->grid(), all, one, close};
    for (int i = 0; i + 1 < int(std::size(order)); ++i)
        setTabOrder(order[i], order[i + 1]);
    m_from->setFocus(Qt::OtherFocusReason);

    m_to->setText(text::slashDate(appclock::today()));
    all->setVisible(m_purpose != context::SearchPurpose::Reinstatement);
}

// The box's date rewritten as "yyyy/m/d"; a text that is no date is refused
// and kept as typed, an empty one only where the date is required.
bool frmJinjiSiborikomi2::leaveDate(QLineEdit* box, bool required)
{
    if (box->text().isEmpty()) {
        if (required)
            inputError(QStringLiteral("未入力は許されません。"));
        return required;
    }
    const QDate date = text::parseDate(box->text());
    if (!date.isValid()) {
        inputError(messages::kDateInvalid);
        return true;
    }
    box->setText(text::slashDate(date));
    return false;
}

void frmJinjiSiborikomi2::showList()
{
    if (m_to->text().isEmpty())
        m_to->setText(text::slashDate(appclock::today()));
    const QDate from = text::parseDate(m_from->text());
    const QDate to = text::parseDate(m_to->text());
    if (!to.isValid() || (!m_from->text().isEmpty() && !from.isValid())) {
        inputError(messages::kDateInvalid);
        return;
    }
    m_listedFrom = from;
    m_listedTo = to;
    if (!guarded(this,
                 [&] { m_list->bind(ui::runInWorker(this, ui::kWorkWait, [&] { return m_store.list(from, to); })); }))
        return;
    m_list->presentFound();
}

void frmJinjiSiborikomi2::cancel()
{
    m_from->clear();
    m_to->clear();
    m_list->clear();
}

void frmJinjiSiborikomi2::forward(ListScope scope)
{
    const int row = m_list->rowToProcess();
    if (row < 0)
        return;
    // The chosen employee, for one alone; neither purpose opens a form for
    // the employee, so the context is left alone.
    const QString code = scope == ListScope::OneEmployee ? m_list->code(row) : QString();
    const QStringList codes = m_list->codes();
    const auto fillNarrowed = [codes] {
        personnel::SearchStore(shell::companyConnection()).fillNarrowedEmployees(codes);
    };
    if (!guarded(this, [&] {
            if (m_purpose == context::SearchPurpose::RetireeList) {
                printList(scope, code, fillNarrowed);
                return;
            }
            ui::runInWorker(this, ui::kWorkWait, fillNarrowed);
            if (m_purpose == context::SearchPurpose::Reinstatement && scope == ListScope::OneEmployee)
                reinstate(code);
        }))
        return;
    m_list->setCurrentRow(row);
}

// The postings are taken at the date now in the upper box; the header line
// names the range of the last list.
void frmJinjiSiborikomi2::printList(ListScope scope, const QString& code, const std::function<void()>& fillNarrowed)
{
    using namespace personnel;
    const QDate date = text::parseDate(m_to->text());
    if (!date.isValid()) {
        ui::restoreCursor();
        inputError(messages::kDateInvalid);
        return;
    }
    db::CompanyConnection& conn = shell::companyConnection();
    const EmployeeList list{QStringLiteral("退職者一覧"),
                            employeeListQuery(scope, code, ListDate::Retirement, Standing::Retired),
                            ListDate::Retirement, retirementPeriodLine(m_listedFrom, m_listedTo)};
    const QString company = shell::panelText(shell::Panel::CompanyNamePanel);
    showListReport(ui::runInWorker(this, ui::kListWait,
                                   [&] {
                                       fillNarrowed();
                                       m_store.buildPostings(scope, date, code);
                                       return employeeListDocument(conn, list, company);
                                   }),
                   this);
}

// The employee is read again as the question is asked, and reinstated only
// as read: another user may have reinstated, retired anew or deleted him
// since the list was shown. Both run in a worker, so that a company file
// another program holds locked shows the wait while the window repaints.
void frmJinjiSiborikomi2::reinstate(const QString& code)
{
    using namespace personnel;
    const std::optional<RetireeRow> retiree =
        ui::runInWorker(this, ui::kWorkWait, [&] { return m_store.employee(code); });
    ui::restoreCursor();
    if (!retiree) {
        showRefusal(RetireeStore::notReinstated());
        return;
    }
    if (!retiree->retired) {
        showRefusal(RetireeStore::alreadyReinstated());
        return;
    }
    if (ui::message(retiree->name + QStringLiteral(" を復活させますか？"), QStringLiteral("復活の確認"), ui::Icon::None,
                    ui::Buttons::YesNo) != ui::Answer::Yes)
        return;
    const MaybeRefusal refusal =
        ui::runInWorker(this, ui::kSavingWait, [&] { return m_store.reinstate(retiree->read); });
    if (showRefusal(refusal))
        return;
    ui::message(messages::kDone, messages::kDoneTitle, ui::Icon::Information);
}
