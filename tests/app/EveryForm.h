#pragma once
// Every form the program opens by name, built one by one on the sample
// company in the context it reads, for the tests that check something of
// every form (accessible names, what a screen reader reads).

#include "platform/ui/Form.h"
#include "tests/common/ShellFixture.h"

#include <QLabel>
#include <QList>

#include <functional>
#include <memory>
#include <vector>

namespace everyform {

// A form's name, the context it reads while it is built, and what a user
// does first to fill the lists and panels it fills on demand.
struct FormCase {
    const char* name;
    std::function<void()> setContext;
    std::function<void(ui::Form&)> fillLists = {};
};

// Every registered form, some of them twice in different contexts.
const std::vector<FormCase>& formCases();
// The first case of the form of that name.
const FormCase& formCase(const char* name);

// The sample company with its history of results open, every library's forms
// registered, and an employee and an evaluation in the context.
class EveryFormTest : public shelltest::ShellFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds each form in its context and hands it to `check`.
    void forEachForm(const std::function<void(const FormCase&, ui::Form&)>& check);
    static std::unique_ptr<ui::Form> build(const FormCase& c);
    // Builds the form of that name from a clean context, as the sample's first
    // employee and regular evaluation set it, shows it and waits until it is
    // the active window; nullptr, with a failure, where it does not become so.
    static std::unique_ptr<ui::Form> buildActive(const char* name);

    static void clearModes();
};

// The context as each form starts from: the company's first employee, the
// reference date 2025-10-01 of the regular evaluation.
void setEmployeeAndEvaluation();

// A caption on a form and the data it captions, which shows the employee of
// the context (code or name): whose records the form holds.
struct EmployeeShown {
    const QLabel* caption;
    const QLabel* data;
};
QList<EmployeeShown> employeeShown(const QWidget& form);

} // namespace everyform
