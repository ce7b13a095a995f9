#include "masters/frmMastaGiyuu.h"

namespace {

// Help topics 3010 to 3014 of "Jhelp.chm".
constexpr int kFirstHelpContext = 3010;

} // namespace

frmMastaGiyuu::frmMastaGiyuu(int item, QWidget* parent)
    : MasterForm(parent, masters::freeMaster(item), kFirstHelpContext + item - 1), m_item(item)
{
    load([this] { return textsOf(store().itemName()); });
}

masters::MasterFormTexts frmMastaGiyuu::textsOf(const QString& itemName) const
{
    // The fourth form's label has always stood without its colon.
    const QString label = m_item == 4 ? itemName : itemName + QLatin1Char(':');
    return {itemName, label, label, {QStringLiteral("Code"), itemName}};
}
