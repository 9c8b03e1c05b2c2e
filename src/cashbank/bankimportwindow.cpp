/*
 * Turns a spreadsheet or text file into bank rows in stages, each feeding the next: loadFile()
 * keeps the raw cells in m_cells, fillMapping() offers their columns in the combo boxes, preview()
 * converts the cells with the chosen mapping into m_rows, and importClick() writes m_rows and
 * commits. The cells outlive an import while the converted rows do not, so a changed box or header
 * check can rebuild the preview without reading the file again. The import writes what the last
 * preview produced; it does not convert again.
 */
#include "bankimportwindow.h"

#include "database.h"
#include "dberror.h"
#include "displayformat.h"
#include "logincontext.h"
#include "messages.h"
#include "sheetreader.h"
#include "transaction.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace nor::cashbank {
namespace {

// The order is tied to the cells preview() builds: line number and state first, then the seven
// values of a converted row. A column added or moved here needs the same change there.
const QStringList kPreviewColumns{
    QStringLiteral("Satır"),        QStringLiteral("Durum"),      QStringLiteral("Banka Kodu"),
    QStringLiteral("İşlem Tarihi"), QStringLiteral("İşlem Türü"), QStringLiteral("Tutar"),
    QStringLiteral("Para Birimi"),  QStringLiteral("Cari Kod"),   QStringLiteral("Acıklama")};

// An invalid date gives an empty cell.
QString dayText(const QDateTime& at)
{
    return at.isValid() ? at.date().toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

}  // namespace

BankImportWindow::BankImportWindow(shell::Session& session, Messages& messages, MoneyContext context, QWidget* parent)
    : QDialog(parent), m_session(session), m_messages(messages), m_context(std::move(context))
{
    setObjectName(QStringLiteral("frm_bankaveriual"));
    setWindowTitle(QStringLiteral("İçeriye Veri Al"));
    auto* layout = new QVBoxLayout(this);

    auto* fileRow = new QHBoxLayout;
    edt_dosya = new QLineEdit(this);
    edt_dosya->setObjectName(QStringLiteral("edt_dosya"));
    edt_dosya->setReadOnly(true);
    btn_dosya = new QPushButton(QStringLiteral("Dosya Seç..."), this);
    btn_dosya->setObjectName(QStringLiteral("btn_dosya"));
    fileRow->addWidget(new QLabel(QStringLiteral("Dosya"), this));
    fileRow->addWidget(edt_dosya, 1);
    fileRow->addWidget(btn_dosya);
    layout->addLayout(fileRow);

    chk_baslik = new QCheckBox(QStringLiteral("İlk satır başlık"), this);
    chk_baslik->setObjectName(QStringLiteral("chk_baslik"));
    chk_baslik->setChecked(true);
    layout->addWidget(chk_baslik);

    auto* tables = new QHBoxLayout;
    tbl_eslesme = new QTableWidget(static_cast<int>(BankImport::fields().size()), 2, this);
    tbl_eslesme->setObjectName(QStringLiteral("tbl_eslesme"));
    tbl_eslesme->setHorizontalHeaderLabels({QStringLiteral("Alan"), QStringLiteral("Dosyadaki Sütun")});
    tbl_eslesme->verticalHeader()->hide();
    tbl_eslesme->horizontalHeader()->setStretchLastSection(true);
    tbl_eslesme->setColumnWidth(0, 170);
    // Table row i stands for BankImport::fields().at(i). fillMapping() and mapping() walk the
    // fields by the same index, so the table must keep this order and must not be sorted.
    for (int i = 0; i < BankImport::fields().size(); ++i) {
        auto* caption = new QTableWidgetItem(BankImport::fields().at(i).caption);
        // Enabled alone leaves the caption neither editable nor selectable.
        caption->setFlags(Qt::ItemIsEnabled);
        tbl_eslesme->setItem(i, 0, caption);
        auto* box = new QComboBox(tbl_eslesme);
        // The activated signal comes from a user's choice only, not from setCurrentIndex().
        // Filling the boxes in fillMapping() therefore starts no conversion while part of them
        // still hold the old mapping.
        connect(box, &QComboBox::activated, this, [this] { preview(); });
        tbl_eslesme->setCellWidget(i, 1, box);
    }
    tbl_onizleme = new QTableWidget(0, static_cast<int>(kPreviewColumns.size()), this);
    tbl_onizleme->setObjectName(QStringLiteral("tbl_onizleme"));
    tbl_onizleme->setHorizontalHeaderLabels(kPreviewColumns);
    tbl_onizleme->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tbl_onizleme->verticalHeader()->hide();
    tables->addWidget(tbl_eslesme, 1);
    tables->addWidget(tbl_onizleme, 2);
    layout->addLayout(tables, 1);

    auto* buttons = new QHBoxLayout;
    btn_iceral = new QPushButton(QStringLiteral("İçeri Al"), this);
    btn_iceral->setObjectName(QStringLiteral("btn_iceral"));
    // Stays off until preview() finds at least one row that can be written.
    btn_iceral->setEnabled(false);
    auto* close = new QPushButton(QStringLiteral("Kapat"), this);
    buttons->addStretch(1);
    buttons->addWidget(btn_iceral);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    // The dialog sits behind a replaceable function, so a caller can supply a path without any
    // user interface. An empty path, as from a cancelled dialog, leaves the window as it is.
    chooseFile = [this] {
        return QFileDialog::getOpenFileName(this, QStringLiteral("İçeriye Veri Al"), m_session.ctx.programyolu,
                                            QStringLiteral("Tablolar (*.xlsx *.xls *.csv *.txt)"));
    };
    connect(btn_dosya, &QPushButton::clicked, this, [this] {
        const QString path = chooseFile ? chooseFile() : QString();
        if (!path.isEmpty()) loadFile(path);
    });
    connect(chk_baslik, &QCheckBox::toggled, this, [this] { preview(); });
    connect(btn_iceral, &QPushButton::clicked, this, [this] { importClick(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    resize(1000, 560);
}

BankImportWindow::~BankImportWindow() = default;

bool BankImportWindow::loadFile(const QString& path)
{
    try {
        // A read error leaves by exception before the assignment, so the earlier cells, path,
        // mapping and preview all stay in place.
        m_cells = BankImport::readFile(path);
    } catch (const SheetReadError& e) {
        m_messages.error(QString::fromUtf8(e.what()));
        return false;
    }
    edt_dosya->setText(path);
    // The boxes must be filled before preview(), which reads the mapping back from them. The guess
    // uses the first row whether or not the header check is set; value(0) gives an empty list for
    // a file without rows.
    fillMapping(BankImport::guessMapping(m_cells.value(0)));
    preview();
    return true;
}

void BankImportWindow::fillMapping(const ImportMapping& guess)
{
    // The file's columns by their header cell, or by their number.
    QStringList sources{QStringLiteral("(Boş)")};
    const QVariantList header = m_cells.value(0);
    for (int i = 0; i < header.size(); ++i) {
        const QString cell = header.at(i).toString().trimmed();
        // The + binds tighter than <<, so each column adds one entry: a third column headed
        // "Tutar" becomes "3. Sütun: Tutar", and with a blank header just "3. Sütun".
        sources << QStringLiteral("%1. Sütun").arg(i + 1) + (cell.isEmpty() ? QString() : QStringLiteral(": ") + cell);
    }
    for (int i = 0; i < BankImport::fields().size(); ++i) {
        QComboBox* box = sourceBox(i);
        box->clear();
        box->addItems(sources);
        // Entry 0 is "(Boş)", so a zero-based file column sits one place further down: column 2
        // selects entry 3, and a field without a guess gets -1 + 1 = 0.
        box->setCurrentIndex(guess.sources.value(BankImport::fields().at(i).column, -1) + 1);
    }
}

// Null when the cell holds no combo box; the constructor puts one in every field row, which
// fillMapping() relies on.
QComboBox* BankImportWindow::sourceBox(int fieldRow) const
{
    return qobject_cast<QComboBox*>(tbl_eslesme->cellWidget(fieldRow, 1));
}

// Reverses the shift made in fillMapping(): entry 3 gives file column 2. A field left on "(Boş)"
// gets no entry in sources at all, rather than a -1.
ImportMapping BankImportWindow::mapping() const
{
    ImportMapping m;
    m.firstRowIsHeader = chk_baslik->isChecked();
    for (int i = 0; i < BankImport::fields().size(); ++i)
        if (const QComboBox* box = sourceBox(i); box && box->currentIndex() > 0)
            m.sources.insert(BankImport::fields().at(i).column, box->currentIndex() - 1);
    return m;
}

void BankImportWindow::preview()
{
    Database& db = m_session.db;
    // The dollar and euro rates come from the session at this moment, so the rows keep the rates
    // of the last preview until it runs again.
    m_rows = BankImport(db, db.defaultTransaction(), m_context)
                 .convert(m_cells, mapping(), m_session.ctx.dolarkuru, m_session.ctx.eurokuru);
    tbl_onizleme->setRowCount(static_cast<int>(m_rows.size()));
    int ready = 0;
    for (int i = 0; i < m_rows.size(); ++i) {
        const ImportRow& r = m_rows.at(i);
        // A row without a converted value shows its problem text in the state column in place of
        // "Hazır".
        QStringList cells{QString::number(r.line), r.row ? QStringLiteral("Hazır") : r.problem};
        if (r.row) {
            ++ready;
            cells << r.row->bankakodu << dayText(r.row->islemtarihi) << r.row->islemturu
                  << displayformat::formatNumber(r.row->tutar, QStringLiteral("#,##0.00")) << r.row->parabirimi
                  << r.row->carikod << r.row->aciklama;
        }
        for (int c = 0; c < cells.size(); ++c) tbl_onizleme->setItem(i, c, new QTableWidgetItem(cells.at(c)));
    }
    // One good row is enough; rows with problems do not block the import.
    btn_iceral->setEnabled(ready > 0);
}

bool BankImportWindow::importClick()
{
    // Empty before the first file and again after a successful import.
    if (m_rows.isEmpty()) return false;
    Database& db = m_session.db;
    Transaction& tr = db.defaultTransaction();
    ImportOutcome outcome;
    try {
        // The whole list is passed, problem rows included, along with the path of the log in the
        // program folder.
        outcome = BankImport(db, tr, m_context)
                      .write(m_rows, QDir(m_session.ctx.programyolu).filePath(QStringLiteral("error.log")));
        // Committed before anything is counted or reported, so a failed commit never shows a
        // success message.
        tr.commitWrites();
    } catch (const DbError& e) {
        m_messages.error(e.message());
        return false;
    }
    m_written += outcome.written;
    // With 12 rows written and 2 failures the text reads "12 Kayıt Aktarıldı. 2 Satır Aktarılamadı
    // (error.log)."
    QString text = QStringLiteral("%1 Kayıt Aktarıldı.").arg(outcome.written);
    if (!outcome.failures.isEmpty())
        text += QStringLiteral(" %1 Satır Aktarılamadı (error.log).").arg(outcome.failures.size());
    m_messages.information(text);
    // Dropping the converted rows and disabling the button keeps a second click from appending the
    // same rows again.
    m_rows.clear();
    tbl_onizleme->setRowCount(0);
    btn_iceral->setEnabled(false);
    // The import can finish without an error and still return false, when no row could be written.
    return outcome.written > 0;
}

}  // namespace nor::cashbank
