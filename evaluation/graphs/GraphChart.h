#pragma once
// The one chart set-up of the three result graphs: a radar chart over the
// rows of a work table, with the graphs' colours, header and fonts; each
// graph gives its footer, its series and the top of the value axis (without
// one, the axis follows the values).

#include "platform/chart/Radar.h"
#include "platform/db/Db.h"

#include <QPair>
#include <QVector>

#include <optional>

namespace graphs {

// A drawn series: the work-table column it comes from and its legend text.
struct SeriesColumn {
    QString column;
    QString legend;
};

chart::RadarSpec graphSpec(const QString& footer, const db::Recordset& work, const QVector<SeriesColumn>& series,
                           std::optional<double> axisTop);

} // namespace graphs
