/*
 * Builds a read-only dialog that lists one account's movements and shows its totals in the status
 * bar. hareketleriGoster opens the query. The model over the query's dataset then resets, and that
 * reset makes arrangeColumns order and hide the grid columns. A proxy between model and grid adds
 * column colours without touching the data. Leaving the dialog passes through done, which closes
 * the query again.
 */
#include "carihareket_detay.h"

#include "database.h"
#include "dataset.h"
#include "datasetmodel.h"
#include "elidedlabel.h"

#include <QAction>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

namespace nor::accounts {
namespace {

/// Background colours of the kind, debit and credit columns; the currency right-aligned.
class DetayRenkModeli : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    // The column is identified by its field name, read through the header, so the colours stay
    // with their fields whatever order the query returns or the user sees.
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::BackgroundRole && role != Qt::TextAlignmentRole) return QIdentityProxyModel::data(index, role);
        const QString field = headerData(index.column(), Qt::Horizontal, DatasetModel::FieldNameRole).toString();
        if (role == Qt::TextAlignmentRole) {
            if (field == QLatin1String("PARABIRIMI")) return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
            return QIdentityProxyModel::data(index, role);
        }
        if (field == QLatin1String("ISLEMTURU")) return QColor(239, 244, 232);
        if (field == QLatin1String("BORC")) return QColor(241, 227, 216);
        if (field == QLatin1String("ALACAK")) return QColor(228, 239, 239);
        // An invalid variant leaves the cell with the view's own background.
        return {};
    }
};

}  // namespace

// The order of this list matters: the constructor takes the captions from it and arrangeColumns
// takes the visual positions.
const QList<std::pair<QString, QString>>& Tfrm_cari_detay::columns()
{
    static const QList<std::pair<QString, QString>> list = {
        {QStringLiteral("ISLEMTURU"), QStringLiteral("İşlem Türü")},
        {QStringLiteral("ISLEMTARIHI"), QStringLiteral("İşlem Tarihi")},
        {QStringLiteral("EVRAKNO"), QStringLiteral("Evrak No")},
        {QStringLiteral("VADETARIHI"), QStringLiteral("Vade Tarihi")},
        {QStringLiteral("BORC"), QStringLiteral("Borc")},
        {QStringLiteral("ALACAK"), QStringLiteral("Alacak")},
        {QStringLiteral("PARABIRIMI"), QStringLiteral("P.B")},
        {QStringLiteral("ACIKLAMA"), QStringLiteral("Acıklama")},
        {QStringLiteral("OZELKOD1"), QStringLiteral("Özel kod1")},
        {QStringLiteral("OZELKOD2"), QStringLiteral("Özel kod2")},
        {QStringLiteral("KAYITNO"), QStringLiteral("Kayıt No")},
        {QStringLiteral("KULLANICI"), QStringLiteral("User")},
        {QStringLiteral("EVRAKCINSI"), QStringLiteral("Evrak Cinsi")},
    };
    return list;
}

// m_model points at the dataset inside m_query, so m_query must stay declared before m_model: it
// is then built first and destroyed last.
Tfrm_cari_detay::Tfrm_cari_detay(shell::Session& session, QWidget* parent)
    : QDialog(parent),
      m_query(session.db, session.db.defaultTransaction()),
      m_model(std::make_unique<DatasetModel>(&m_query.qry_cari_hareket()))
{
    setWindowTitle(QStringLiteral("Cari Hareket Detayı"));
    auto* menu = new QMenuBar(this);
    Kapat1 = menu->addAction(QStringLiteral("    Kapat   "));
    Kapat1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    Kapat1->setShortcutContext(Qt::WindowShortcut);
    addAction(Kapat1);
    connect(Kapat1, &QAction::triggered, this, &QDialog::close);

    for (const auto& [field, title] : columns()) m_model->setCaption(field, title);
    auto* colours = new DetayRenkModeli(this);
    colours->setSourceModel(m_model.get());
    grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setModel(colours);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setToolTip(QStringLiteral("Cari Hareketin Detayını Görmek için Sectiğiniz Kayda çift Tıklayınız"));
    grid->verticalHeader()->setDefaultSectionSize(22);
    statusBar = new QStatusBar(this);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menu);
    layout->addWidget(grid, 1);
    layout->addWidget(statusBar);
    resize(900, 500);
    // The fields are known only once the query is open, so the columns are arranged on each model
    // reset and not here.
    connect(m_model.get(), &QAbstractItemModel::modelReset, this, &Tfrm_cari_detay::arrangeColumns);
}

Tfrm_cari_detay::~Tfrm_cari_detay() = default;

void Tfrm_cari_detay::arrangeColumns()
{
    const Dataset& ds = m_query.qry_cari_hareket();
    if (!ds.isOpen()) return;
    QHeaderView* header = grid->horizontalHeader();
    QStringList shown;
    int position = 0;
    for (const auto& [field, title] : columns()) {
        const int logical = ds.fieldIndex(field);
        if (logical < 0) continue;
        // moveSection works with visual positions, hence the conversion from the logical index.
        // position advances only for fields that exist, so a missing one leaves no gap: without
        // EVRAKNO, VADETARIHI would take position 2.
        header->moveSection(header->visualIndex(logical), position++);
        if (field != QLatin1String("KAYITNO")) shown << field;
    }
    // Hides KAYITNO and also each dataset field that columns() does not name.
    for (int c = 0; c < ds.fieldCount(); ++c) grid->setColumnHidden(c, !shown.contains(ds.fieldInfo(c).name));
}

void Tfrm_cari_detay::hareketleriGoster(const AccountRef& account, const QString& unvan, const QString& currency)
{
    // The query has to be opened first, because the panels read below belong to this account and
    // currency.
    m_query.open(account, currency);
    setWindowTitle(unvan + QStringLiteral("  Cari Hareket Detayı"));
    // The status bar holds one label per panel, as the card's does.
    for (QLabel* old : statusBar->findChildren<QLabel*>()) {
        // removeWidget only takes the label off the bar and does not delete it, so deleteLater
        // must follow or old labels would pile up with each call.
        statusBar->removeWidget(old);
        old->deleteLater();
    }
    for (const QString& panel : m_query.statusPanels()) {
        QLabel* label = statusText(statusBar);
        showStatusText(label, panel);
        statusBar->addWidget(label);
    }
}

void Tfrm_cari_detay::done(int result)
{
    // Kapat1, Escape and the window's close button all end here through QDialog's reject, so this
    // one override covers each way out.
    m_query.close();
    QDialog::done(result);
}

}  // namespace nor::accounts
