/*
 * Lets a user pick a file, match its columns to the fields of a table, look at the converted rows
 * and write the ready ones. Loading keeps the raw cells, and each preview converts them again from
 * the mapping that the combo boxes and the header check box show at that moment. The import hands
 * over the rows of the last preview, so what is written is what was listed. The boxes themselves
 * hold the mapping, with no second copy beside them, so whatever changes a box in code has to call
 * preview() afterwards.
 */
#include "sheetimportwindow.h"

#include "displayformat.h"
#include "messages.h"
#include "sheetreader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace nor {
namespace {

// Formats a value for the preview grid alone; the converted row keeps its typed value, and that
// one is written. The null test comes first, so an empty cell shows as blank text.
QString shown(const QVariant& v)
{
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QDate) return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    if (v.typeId() == QMetaType::Double) return displayformat::formatNumber(v.toDouble(), QStringLiteral("#,##0.##"));
    return v.toString();
}

}  // namespace

// The import, the transaction and the messages are kept as references, so they must outlive the
// window. Table row i of the mapping stands for field i of the import, an order that sourceBox(),
// mapping() and fillMapping() all rely on.
SheetImportWindow::SheetImportWindow(const SheetImport& import, Transaction& tr, Messages& messages, QString errorLog,
                                     QWidget* parent)
    : QDialog(parent), m_import(import), m_tr(tr), m_messages(messages), m_errorLog(std::move(errorLog))
{
    setObjectName(QStringLiteral("frm_veriual"));
    setWindowTitle(QStringLiteral("İçeriye Veri Al"));
    auto* layout = new QVBoxLayout(this);

    auto* fileRow = new QHBoxLayout;
    edt_dosya = new QLineEdit(this);
    edt_dosya->setObjectName(QStringLiteral("edt_dosya"));
    edt_dosya->setReadOnly(true);
    btn_dosya = new QPushButton(QStringLiteral("Dosya Seç..."), this);
    btn_dosya->setObjectName(QStringLiteral("btn_dosya"));
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter would then press
    // one of them.
    btn_dosya->setAutoDefault(false);
    fileRow->addWidget(new QLabel(QStringLiteral("Dosya"), this));
    fileRow->addWidget(edt_dosya, 1);
    fileRow->addWidget(btn_dosya);
    layout->addLayout(fileRow);

    chk_baslik = new QCheckBox(QStringLiteral("İlk satır başlık"), this);
    chk_baslik->setObjectName(QStringLiteral("chk_baslik"));
    // Checked before its signal is connected further down, so no preview runs while the window is
    // still being built.
    chk_baslik->setChecked(true);
    layout->addWidget(chk_baslik);

    const QList<SheetImportField>& fields = m_import.fields();
    auto* tables = new QHBoxLayout;
    tbl_eslesme = new QTableWidget(static_cast<int>(fields.size()), 2, this);
    tbl_eslesme->setObjectName(QStringLiteral("tbl_eslesme"));
    tbl_eslesme->setHorizontalHeaderLabels({QStringLiteral("Alan"), QStringLiteral("Dosyadaki Sütun")});
    tbl_eslesme->verticalHeader()->hide();
    tbl_eslesme->horizontalHeader()->setStretchLastSection(true);
    tbl_eslesme->setColumnWidth(0, 150);
    for (int i = 0; i < fields.size(); ++i) {
        auto* caption = new QTableWidgetItem(fields.at(i).caption);
        caption->setFlags(Qt::ItemIsEnabled);
        tbl_eslesme->setItem(i, 0, caption);
        auto* box = new QComboBox(tbl_eslesme);
        // activated fires only when the user picks an entry, not on setCurrentIndex(). Filling all
        // the boxes for a new file therefore does not convert the rows once per box.
        connect(box, &QComboBox::activated, this, [this] { preview(); });
        tbl_eslesme->setCellWidget(i, 1, box);
    }
    // The line number and the state come before the fields, so field i is shown in column i + 2;
    // preview() builds its cells in the same order.
    QStringList headings{QStringLiteral("Satır"), QStringLiteral("Durum")};
    for (const SheetImportField& f : fields) headings << f.caption;
    tbl_onizleme = new QTableWidget(0, static_cast<int>(headings.size()), this);
    tbl_onizleme->setObjectName(QStringLiteral("tbl_onizleme"));
    tbl_onizleme->setHorizontalHeaderLabels(headings);
    tbl_onizleme->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tbl_onizleme->verticalHeader()->hide();
    tables->addWidget(tbl_eslesme, 1);
    tables->addWidget(tbl_onizleme, 2);
    layout->addLayout(tables, 1);

    auto* buttons = new QHBoxLayout;
    btn_iceral = new QPushButton(QStringLiteral("İçeri Al"), this);
    btn_iceral->setObjectName(QStringLiteral("btn_iceral"));
    btn_iceral->setEnabled(false);
    btn_iceral->setAutoDefault(false);
    auto* close = new QPushButton(QStringLiteral("Kapat"), this);
    close->setAutoDefault(false);
    buttons->addStretch(1);
    buttons->addWidget(btn_iceral);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    // A plain member function object, so a caller can replace the dialog after construction. The
    // click handler treats an unset one like a cancelled choice.
    chooseFile = [this] {
        return QFileDialog::getOpenFileName(this, QStringLiteral("İçeriye Veri Al"),
                                            QFileInfo(m_errorLog).absolutePath(),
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

SheetImportWindow::~SheetImportWindow() = default;

// When the read throws, m_cells is not assigned, so the earlier file with its mapping and preview
// stays in place. The boxes must be filled before preview(), which reads the mapping back from
// them.
bool SheetImportWindow::loadFile(const QString& path)
{
    try {
        m_cells = SheetImport::readFile(path);
    } catch (const SheetReadError& e) {
        m_messages.error(QString::fromUtf8(e.what()));
        return false;
    }
    edt_dosya->setText(path);
    fillMapping(m_import.guessMapping(m_cells.value(0)));
    preview();
    return true;
}

void SheetImportWindow::fillMapping(const SheetImportMapping& guess)
{
    // The file's columns by their number and their header cell.
    qsizetype width = 0;
    // Rows may differ in length, so the widest one decides how many columns are offered, even when
    // the header row is shorter.
    for (const QVariantList& row : m_cells) width = std::max(width, row.size());
    const QVariantList header = m_cells.value(0);
    QStringList sources{QStringLiteral("(Boş)")};
    for (qsizetype i = 0; i < width; ++i) {
        const QString cell = header.value(i).toString().trimmed();
        // The number shown counts from 1: file column 2 with the header "Kod" is listed as "3.
        // Sütun: Kod", and without a header text as "3. Sütun".
        sources << QStringLiteral("%1. Sütun").arg(i + 1) + (cell.isEmpty() ? QString() : QStringLiteral(": ") + cell);
    }
    for (int i = 0; i < m_import.fields().size(); ++i) {
        QComboBox* box = sourceBox(i);
        box->clear();
        box->addItems(sources);
        // Entry 0 is the empty choice, so file column n sits at index n + 1. A field without a
        // guess gets -1 + 1 = 0 and stays unfed.
        box->setCurrentIndex(guess.sources.value(m_import.fields().at(i).column, -1) + 1);
    }
}

QComboBox* SheetImportWindow::sourceBox(int fieldRow) const
{
    return qobject_cast<QComboBox*>(tbl_eslesme->cellWidget(fieldRow, 1));
}

// Undoes the shift of fillMapping(): index 3 gives file column 2. A field at index 0, or at -1
// while no file is loaded, is left out of the sources.
SheetImportMapping SheetImportWindow::mapping() const
{
    SheetImportMapping m;
    m.firstRowIsHeader = chk_baslik->isChecked();
    for (int i = 0; i < m_import.fields().size(); ++i)
        if (const QComboBox* box = sourceBox(i); box && box->currentIndex() > 0)
            m.sources.insert(m_import.fields().at(i).column, box->currentIndex() - 1);
    return m;
}

// A file column of -1 selects the empty entry. Since setCurrentIndex() does not fire activated,
// the preview has to be asked for here.
void SheetImportWindow::setSource(const QString& column, int fileColumn)
{
    for (int i = 0; i < m_import.fields().size(); ++i)
        if (m_import.fields().at(i).column == column) sourceBox(i)->setCurrentIndex(fileColumn + 1);
    preview();
}

void SheetImportWindow::preview()
{
    // Kept as a member because importClick() writes this list and does not convert again.
    m_rows = m_import.convert(m_cells, mapping());
    tbl_onizleme->setRowCount(static_cast<int>(m_rows.size()));
    int ready = 0;
    for (int i = 0; i < m_rows.size(); ++i) {
        const SheetImportRow& r = m_rows.at(i);
        QStringList cells{QString::number(r.line), r.ready() ? QStringLiteral("Hazır") : r.problem};
        for (const SheetImportField& f : m_import.fields()) cells << shown(r.values.value(f.column));
        // The table takes ownership of each new item and deletes the one that was in the cell
        // before.
        for (int c = 0; c < cells.size(); ++c) tbl_onizleme->setItem(i, c, new QTableWidgetItem(cells.at(c)));
        if (r.ready()) ++ready;
    }
    // One ready row is enough to allow the import; rows with a problem do not block the others.
    btn_iceral->setEnabled(ready > 0);
}

// After a failed write the rows and the preview stay, so the user can try again. After a
// successful run they are cleared, and only a new preview() fills them again.
bool SheetImportWindow::importClick()
{
    if (m_rows.isEmpty()) return false;
    const SheetImportOutcome outcome = m_import.run(m_tr, m_rows, m_errorLog);
    // An error means the unit was rolled back, so the window's total must not grow.
    if (!outcome.error.isEmpty()) {
        m_messages.error(QStringLiteral("Hiçbir Kayıt Aktarılmadı.\n") + outcome.error);
        return false;
    }
    m_written += outcome.written;
    QString text = QStringLiteral("%1 Kayıt Aktarıldı.").arg(outcome.written);
    // The message names at most 20 refused rows to keep the box readable, while the count covers
    // them all; the log's file name tells where to find the rest.
    if (!outcome.refused.isEmpty())
        text += QStringLiteral(" %1 Satır Aktarılamadı (%2):\n")
                    .arg(outcome.refused.size())
                    .arg(QFileInfo(m_errorLog).fileName()) +
                outcome.refused.mid(0, 20).join(QLatin1Char('\n'));
    m_messages.information(text);
    m_rows.clear();
    tbl_onizleme->setRowCount(0);
    btn_iceral->setEnabled(false);
    return outcome.written > 0;
}

}  // namespace nor
