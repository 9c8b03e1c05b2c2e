#include "voucherlinepanel.h"

#include "dataset.h"
#include "datasetmodel.h"
#include "ledgerwindowparts.h"
#include "messages.h"
#include "tjxdbdateedit.h"
#include "tjxdbedit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace nor::ledger {

namespace {

const QList<GridColumn>& lineColumns()
{
    static const QList<GridColumn> columns{
        {QStringLiteral("FISTARIHI"), QStringLiteral("Fiş Tarihi")},
        {QStringLiteral("YEVMIYENO"), QStringLiteral("Yevmiye No")},
        {QStringLiteral("FISNO"), QStringLiteral("Fiş No")},
        {QStringLiteral("HESAPKODU"), QStringLiteral("Hesap Kodu")},
        {QStringLiteral("HESAPACIKLAMASI"), QStringLiteral("Hesap Adı")},
        {QStringLiteral("BORC"), QStringLiteral("Borç")},
        {QStringLiteral("ALACAK"), QStringLiteral("Alacak")},
        {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")},
        {QStringLiteral("FISTURU"), QStringLiteral("Fiş Türü")},
        {QStringLiteral("EVRAKTURU"), QStringLiteral("Evrak Türü")},
        {QStringLiteral("EVRAKNO"), QStringLiteral("Evrak No")},
        {QStringLiteral("ANAHESAPKODU"), QStringLiteral("Ana H.Kodu")},
        {QStringLiteral("MUAVINHESAPKODU"), QStringLiteral("Muavin H.Kodu")},
        {QStringLiteral("GRUPKODU"), QStringLiteral("Grup Kodu")},
        {QStringLiteral("SINIFKODU"), QStringLiteral("Sınıf Kodu")},
        {QStringLiteral("HESAPTIPI"), QStringLiteral("Hesap Tipi")},
        {QStringLiteral("HESAPCINSI"), QStringLiteral("Hesap Cinsi")},
        {QStringLiteral("KASAKODU"), QStringLiteral("Kasa Kodu")},
        {QStringLiteral("OZELKOD1"), QStringLiteral("Özel Kod 1")},
        {QStringLiteral("OZELKOD2"), QStringLiteral("Özel Kod 2")},
        {QStringLiteral("DONEMKILIDI"), QStringLiteral("Dönem Kilidi")},
    };
    return columns;
}

}  // namespace

VoucherLinePanel::VoucherLinePanel(Dataset& lines, VoucherEntry& entry, Messages& messages,
                                   std::function<VoucherTopBar()> topBar, QWidget* parent)
    : QWidget(parent), m_lines(lines), m_entry(entry), m_messages(messages), m_topBar(std::move(topBar))
{
    m_model = std::make_unique<DatasetModel>(&m_lines);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* fields = new QGroupBox(QStringLiteral("Genel"), this);
    auto* fl = new QGridLayout(fields);
    const auto field = [this, fields, fl](int row, int col, const QString& caption, const QString& name, bool date) {
        fl->addWidget(new QLabel(caption, fields), row, col);
        shell::TJXDBEdit* e = bound(fields, name, date);
        fl->addWidget(e, row, col + 1);
        return e;
    };
    field(0, 0, QStringLiteral("Fiş Türü"), QStringLiteral("FISTURU"), false);
    field(0, 2, QStringLiteral("Tarih"), QStringLiteral("FISTARIHI"), true);
    field(0, 5, QStringLiteral("Fiş No"), QStringLiteral("FISNO"), false);
    field(0, 7, QStringLiteral("Yevmiye No"), QStringLiteral("YEVMIYENO"), false)
        ->setObjectName(QStringLiteral("DBEdit3"));
    field(1, 0, QStringLiteral("Evrak No"), QStringLiteral("EVRAKNO"), false)
        ->setToolTip(QStringLiteral("Fatura, Makbuz vs Numarasını Giriniz"));
    DBEdit1 = field(1, 2, QStringLiteral("Hesap Kodu"), QStringLiteral("HESAPKODU"), false);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    auto* pick = new QPushButton(QStringLiteral("..."), fields);
    pick->setObjectName(QStringLiteral("btn_hesapara"));
    pick->setToolTip(QStringLiteral("Hesap Planı Arama  F10"));
    pick->setMaximumWidth(30);
    pick->setAutoDefault(false);
    fl->addWidget(pick, 1, 4);
    connect(pick, &QPushButton::clicked, this, [this] { pickFor({}); });
    field(1, 5, QStringLiteral("Hesap Adı"), QStringLiteral("HESAPACIKLAMASI"), false);
    field(2, 0, QStringLiteral("BORC"), QStringLiteral("BORC"), false);
    field(2, 2, QStringLiteral("ALACAK"), QStringLiteral("ALACAK"), false);
    field(2, 5, QStringLiteral("Açıklama"), QStringLiteral("ACIKLAMA"), false);
    field(3, 0, QStringLiteral("Ana H.Kodu"), QStringLiteral("ANAHESAPKODU"), false);
    field(3, 2, QStringLiteral("Muavin H.Kodu"), QStringLiteral("MUAVINHESAPKODU"), false);
    layout->addWidget(fields);
    connect(DBEdit1, &QLineEdit::editingFinished, this, [this] { accountLeft(); });

    grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setModel(m_model.get());
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setAlternatingRowColors(true);
    grid->verticalHeader()->setDefaultSectionSize(22);
    layout->addWidget(grid, 1);
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        if (i.isValid() && m_lines.state() == Dataset::State::Browse) m_lines.setCurrentRow(i.row());
    });
    connect(&m_lines, &Dataset::currentRowChanged, this, [this](int row) {
        if (row >= 0 && grid->currentIndex().row() != row) grid->selectRow(row);
    });
}

VoucherLinePanel::~VoucherLinePanel()
{
    // The edits let go of the dataset before it goes.
    for (shell::TJXDBEdit* e : m_edits) e->setDataField(nullptr, {});
}

shell::TJXDBEdit* VoucherLinePanel::bound(QWidget* parent, const QString& field, bool date)
{
    shell::TJXDBEdit* e = date ? new shell::TJXDBDateEdit(parent) : new shell::TJXDBEdit(parent);
    e->setObjectName(QStringLiteral("edt_") + field.toLower());
    e->setDataField(&m_lines, field);
    e->setMessages(&m_messages);
    connect(e, &QLineEdit::textEdited, this, [this, e](const QString& typed) {
        if (!m_lines.isOpen() || m_lines.currentRow() < 0 || m_lines.state() != Dataset::State::Browse) return;
        const int cursor = e->cursorPosition();
        if (!m_entry.ensureEditing()) {
            e->reset();
            return;
        }
        // Opening the line shows its stored values again: the typed text stays.
        if (e->text() != typed) e->setText(typed);
        e->setCursorPosition(cursor);
        e->setModified(true);
    });
    m_edits << e;
    return e;
}

void VoucherLinePanel::takeTyped()
{
    // Each edit writes only what the user changed in it.
    for (shell::TJXDBEdit* e : m_edits) e->updateRecord();
}

void VoucherLinePanel::resetFields()
{
    for (shell::TJXDBEdit* e : m_edits) e->reset();
}

void VoucherLinePanel::listChanged()
{
    showColumns(grid, lineColumns());
}

void VoucherLinePanel::accountLeft()
{
    if (!m_lines.isOpen() || m_lines.state() == Dataset::State::Browse || m_entry.isFilling()) return;
    DBEdit1->updateRecord();
    runReportingErrors(m_messages, [&] { m_entry.accountTyped(m_topBar()); });
}

void VoucherLinePanel::pickFor(const QString& searchColumn)
{
    if (!m_lines.isOpen() || m_lines.currentRow() < 0 || !pickAccount) return;
    const std::optional<ChartAccount> account =
        pickAccount(searchColumn.isEmpty() ? m_entry.settings().accountSearchColumn : searchColumn);
    if (!account) return;
    runReportingErrors(m_messages, [&] { m_entry.fillAccount(*account); });
}

}  // namespace nor::ledger
