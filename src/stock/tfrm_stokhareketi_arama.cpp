/*
 * Lets the user pick a stock movement and turns the confirmed row into a text key for the caller.
 * The rows, the search and the sorting live in m_query; the window passes it the typed text, the
 * chosen column and header clicks, then attaches its dataset to the grid again. The inputs must be
 * set before kayitsec(), because the first showing reads the account code and closing reads the
 * mode. done() stores that mode in m_modeAtClose, from which resultFor() gets the key.
 */
#include "tfrm_stokhareketi_arama.h"

#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "dberror.h"
#include "messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace nor::stock {

Tfrm_stokhareketi_arama::Tfrm_stokhareketi_arama(shell::Session& session, Messages& messages, QWidget* parent)
    : QDialog(parent), m_messages(messages), m_query(session.db, session.db.defaultTransaction(), session.ctx)
{
    setWindowTitle(QStringLiteral("Stok Hareketi Ara"));
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("Aranacak Alan"), this));
    cbx_aranacak = new QComboBox(this);
    cbx_aranacak->setEditable(true);
    cbx_aranacak->addItems(StockMovementPickerQuery::searchColumnNames());
    cbx_aranacak->setCurrentText(QStringLiteral("Malzemeadi"));
    bar->addWidget(cbx_aranacak);
    bar->addWidget(new QLabel(QStringLiteral("Bul"), this));
    edt_ara = new QLineEdit(this);
    bar->addWidget(edt_ara, 1);
    CheckBox1 = new QCheckBox(QStringLiteral("İçindeki Kelimeyi Ara"), this);
    bar->addWidget(CheckBox1);
    grid = new DataGrid(this);
    grid->setMultiSelect(false);
    const std::pair<const char*, const char*> captions[] = {
        {"STOKNO", "Stok Kod"},      {"MALZEMEADI", "Malzeme Adı"},
        {"CARIKODU", "C.Kod"},       {"FIRMAADI", "Cari Ünvan"},
        {"EVRAKNO", "Evrak no"},     {"ISLEMCINSI", "İsl. Cinsi"},
        {"ISLEMTURU", "İsl.Türü"},   {"ISLEMTARIHI", "İsl.Tarihi"},
        {"GIRISMIKTAR", "G.miktar"}, {"GIRISIBIRIMFIYAT", "G.B.Fiyat"},
        {"CIKISMIKTAR", "C.miktar"}, {"CIKISBIRIMFIYAT", "C.B.Fiyat"},
        {"GIRISTUTAR", "G.Tutar"},   {"CIKISTUTAR", "C.Tutar"},
        {"MARKA", "Marka"},          {"TUTAR", "Tutar"},
        {"PARABIRIMI", "P.B"},       {"ISKONTOORANI", "İsk %"}};
    for (const auto& [field, caption] : captions)
        grid->setCaption(QString::fromLatin1(field), QString::fromUtf8(caption));
    OKBtn = new QPushButton(QStringLiteral("&Evet"), this);
    CancelBtn = new QPushButton(QStringLiteral("&Hayır"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);
    // textEdited reports the user's typing but not a setText() from code, so filling the box in
    // code starts no search.
    connect(edt_ara, &QLineEdit::textEdited, this, [this](const QString& t) { edt_araChange(t); });
    connect(grid, &DataGrid::headerFieldClicked, this, [this](const QString& f) { headerClick(f); });
    connect(grid, &DataGrid::rowDoubleClicked, this, [this](int) { accept(); });
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    resize(900, 520);
}

Tfrm_stokhareketi_arama::~Tfrm_stokhareketi_arama() = default;

void Tfrm_stokhareketi_arama::guarded(const std::function<void()>& work)
{
    runReportingErrors(m_messages, work);
}

MovementPickerMode Tfrm_stokhareketi_arama::mode() const
{
    return StockMovementPickerQuery::modeFromText(inputs.stokhareketi_mod);
}

void Tfrm_stokhareketi_arama::openFirstList()
{
    m_query.openFirstList(inputs.stokhareketi_carikodu);
}

void Tfrm_stokhareketi_arama::FormShow()
{
    // The flag is set before loading, so the first list is opened once for the life of the window,
    // even if that attempt fails.
    if (m_shown) return;
    m_shown = true;
    guarded([this] {
        openFirstList();
        // Attached after the opening, so a failed opening leaves the grid without a dataset.
        grid->setDataset(&m_query.qry_stokhareketi());
    });
    edt_ara->setFocus();
}

void Tfrm_stokhareketi_arama::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

// accept() and reject() both end here. kayitsec() asks for the result after exec() has returned,
// when the input text is already cleared, which is why the mode has to be kept in a member.
void Tfrm_stokhareketi_arama::done(int result)
{
    // The mode serves one call: it is read now and cleared for the next caller.
    m_modeAtClose = mode();
    inputs.stokhareketi_mod.clear();
    QDialog::done(result);
}

QString Tfrm_stokhareketi_arama::kayitsec(const QString& current)
{
    return resultFor(exec(), current);
}

// With current "17", a cancelled dialog gives "-1", while an accepted one gives the key, or "17"
// when key() has no value.
QString Tfrm_stokhareketi_arama::resultFor(int code, const QString& current) const
{
    if (code != QDialog::Accepted) return QStringLiteral("-1");
    return m_query.key(m_modeAtClose).value_or(current);
}

void Tfrm_stokhareketi_arama::edt_araChange(const QString& text)
{
    // Emptying the box keeps the rows of the last search.
    if (text.isEmpty()) return;
    guarded([&] {
        if (!m_query.search(text, cbx_aranacak->currentText(), CheckBox1->isChecked())) return;
        grid->setDataset(&m_query.qry_stokhareketi());
        // Focus moves to the grid when the current row matches the typed text, so the row can be
        // confirmed from the keyboard. With no rows it is put back into the search box, and with
        // rows but no match it is left alone.
        if (m_query.qry_stokhareketi().isEmpty())
            edt_ara->setFocus();
        else if (m_query.currentMatches(cbx_aranacak->currentText(), text))
            grid->view()->setFocus();
    });
}

void Tfrm_stokhareketi_arama::headerClick(const QString& field)
{
    guarded([&] {
        // When sortBy() does not accept the field, the grid keeps its present order.
        if (!m_query.sortBy(field)) return;
        grid->setDataset(&m_query.qry_stokhareketi());
    });
}

}  // namespace nor::stock
