#include "tfrm_demirbas.h"

#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "exporttable.h"
#include "reportoutputs.h"
#include "transaction.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>

namespace nor::stock {

namespace {

const QStringList kUnits = {QStringLiteral("Adet"), QStringLiteral("Top"), QStringLiteral("Koli"),
                            QStringLiteral("Pkt"),  QStringLiteral("Trb"), QStringLiteral("ml"),
                            QStringLiteral("gr"),   QStringLiteral("Kg"),  QStringLiteral("Lt"),
                            QStringLiteral("m"),    QStringLiteral("m2"),  QStringLiteral("m3"),
                            QStringLiteral("cm"),   QStringLiteral("mm"),  QStringLiteral("sefer"),
                            QStringLiteral("Mtül"), QStringLiteral("Boy")};

}  // namespace

shell::ModuleWindowDefinition Tfrm_demirbas::windowDefinition()
{
    shell::ModuleWindowDefinition definition;
    definition.moduleKey = QStringLiteral("demirbas");
    definition.windowKey = QStringLiteral("demirbas");
    definition.caption = QStringLiteral("Demirbaş Modülü");
    return definition;
}

Tfrm_demirbas::Tfrm_demirbas(shell::Session& session, Messages& messages, QWidget* parent)
    : StockRecordWindow(session, messages, windowDefinition(), fixedAssetRecords(), parent),
      m_outputs(std::make_unique<shell::ReportOutputs>(session, messages, this))
{
    setObjectName(QStringLiteral("frm_demirbas"));
    const QStringList boxes = {"DEMIRBASNO",  "DEMIRBASADI",  "DEMIRBASTURU", "DEMIRBASCINSI", "ADETI",
                               "BIRIMI",      "BULUNDUGUYER", "SORUMLUSU",    "GIRISTARIHI",   "ALINDIGIYER",
                               "GIRISTUTARI", "ACIKLAMA",     "OZELLIKLERI",  "CIKISTARIHI",   "CIKISNEDENI"};
    for (int i = 0; i < boxes.size(); ++i)
        fields().add(m_formLayout, i / 3, i % 3, boxes.at(i),
                     boxes.at(i) == QLatin1String("BIRIMI") ? kUnits : QStringList());
    cxGrid1->setMultiSelect(true);
    cxGrid1->setIncrementalSearch(true, QStringLiteral("DEMIRBASADI"));
    cxGrid1->addFooterSummary(QStringLiteral("KAYITNO"), SummaryKind::Count);
    cxGrid1->addFooterSummary(QStringLiteral("ADETI"), SummaryKind::Sum, QStringLiteral("#,##0.##"));
    cxGrid1->addFooterSummary(QStringLiteral("GIRISTUTARI"), SummaryKind::Sum, QStringLiteral("#,##0.00"));

    QMenu* tools = menuBar->addMenu(QStringLiteral("İşlemler"));
    // Ctrl+E stays with the frame's own "Excele Aktar" of "Diğer".
    QAction* excel = tools->addAction(QStringLiteral("Excele Aktar "));
    connect(excel, &QAction::triggered, this, [this] { ExceleAktar1Click(); });
    connect(tools->addAction(QStringLiteral("Dışarıya Veri Aktar")), &QAction::triggered, this,
            [this] { DisariyaVeriAktar1Click(); });
    connect(tools->addAction(QStringLiteral("Excele Aktar (2)")), &QAction::triggered, this,
            [this] { ExceleAktar21Click(); });
    connect(tools->addAction(QStringLiteral("Secilenleri Getir")), &QAction::triggered, this,
            [this] { SecilenleriGetir1Click(); });
    QAction* print = tools->addAction(QStringLiteral("Yazdır"));
    print->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(print, &QAction::triggered, this, [this] { Yazdir1Click(); });
    addAction(print);
}

Tfrm_demirbas::~Tfrm_demirbas() = default;

bool Tfrm_demirbas::mayRun(Command)
{
    return true;  // the menu's entry gate is the register's only right
}

ListStatement Tfrm_demirbas::listStatement() const
{
    return m_chosen ? *m_chosen : FixedAssets::all();
}

std::optional<ListStatement> Tfrm_demirbas::sortedList(const QString&) const
{
    return std::nullopt;
}

shell::RecordOutcome Tfrm_demirbas::newRow(RecordValues& row)
{
    row = RecordValues{};
    return shell::RecordOutcome::ok();
}

shell::RecordOutcome Tfrm_demirbas::saveRow(const RecordValues& row, bool isNew)
{
    return FixedAssets(m_session.db, m_session.db.defaultTransaction()).save(row, isNew);
}

shell::RecordOutcome Tfrm_demirbas::removeRow(qint64 key)
{
    return FixedAssets(m_session.db, m_session.db.defaultTransaction()).remove(key);
}

void Tfrm_demirbas::SecilenleriGetir1Click()
{
    QList<qint64> keys;
    for (const QVariant& key : cxGrid1->selectedKeys(QStringLiteral("KAYITNO"))) keys << key.toLongLong();
    m_chosen = FixedAssets::chosen(keys);
    openList(*m_chosen);
}

void Tfrm_demirbas::ExceleAktar21Click()
{
    m_outputs->excelAktar([this] { return cxGrid1->exportRows(); }, windowTitle());
}

void Tfrm_demirbas::ExceleAktar1Click()
{
    m_outputs->excelAktar2(dataset(), windowTitle());
}

void Tfrm_demirbas::DisariyaVeriAktar1Click()
{
    m_outputs->disariyaVer([this] { return ExportTable::fromDataset(dataset()); }, windowTitle());
}

bool Tfrm_demirbas::Yazdir1Click()
{
    return m_outputs->printLayout(kLayout, listStatement());
}

}  // namespace nor::stock
