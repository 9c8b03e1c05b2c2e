/*
 * Sets up the packaging report window on top of the shared report window. The base class receives
 * a query built from the packaging report definition, and the constructor then adds a menu that
 * opens a layout for design and a pop-up over the result list.
 */
#include "tfrm_ambalajraporlari.h"

#include "database.h"
#include "datagrid.h"
#include "packagingprints.h"

#include <QMenu>
#include <QMenuBar>

namespace nor::production {

Tfrm_ambalajraporlari::Tfrm_ambalajraporlari(shell::Session& session, Messages& messages, QWidget* parent)
    : shell::ReportWindow(session, messages,
                          std::make_unique<shell::ReportQuery>(session.db, session.db.defaultTransaction(), session.ctx,
                                                               packagingReportDefinition()),
                          parent)
{
    mnu_duzenle = menuBar->addMenu(QStringLiteral("Düzenle"));
    for (const auto& [caption, file] : {std::pair{"Ambalaj Rapor 1", packaginglayout::kReport1},
                                        std::pair{"Ambalaj Rapor 2", packaginglayout::kReport2},
                                        std::pair{"Ambalaj Rapor 3", packaginglayout::kReport3}}) {
        // The layout name is copied into a local QString so that each menu entry's lambda holds
        // its own value after the loop has moved on.
        const QString layout = file;
        addCommand(mnu_duzenle, QString::fromUtf8(caption), [this, layout] { design(layout); });
    }
    // The list's pop-up: the grid's tools, and its layout kept as "Rapor" keeps it.
    pm_grid = new QMenu(this);
    pm_grid->setObjectName(QStringLiteral("pm_grid"));
    pm_grid->addAction(QStringLiteral("Tablo Özeliklerini Aç"), this, [this] { TabloOzellikleriniAc1Click(); });
    pm_grid->addAction(QStringLiteral("Tablo Özeliklerini Kaydet"), this, [this] { TabloAyarlariniKaydet1Click(); });
    QWidget* list = grid().view();
    // Qt emits customContextMenuRequested only under this policy; with the default one the pop-up
    // would not appear.
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list, &QWidget::customContextMenuRequested, this,
            [this, list](const QPoint& at) { pm_grid->popup(list->mapToGlobal(at)); });
}

}  // namespace nor::production
