/*
 * Shows a list of invoices in a modal window and hands back the key of the chosen one as text.
 * Every list, whether the first, a search or a sorted one, is a statement built by InvoiceSearch
 * and run by load() on one shared Dataset, which the grid displays. kayitsec() fills the list,
 * runs the dialog and lets resultFor() read the dataset's current row. The dataset stays open
 * afterwards, so the caller can read more of that row while the window lives.
 */
#include "tfrm_faturaarama.h"

#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "dberror.h"
#include "invoicesearch.h"
#include "messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace nor::invoicing {

namespace {

// Pairs of field name and heading, matched by name, so their order does not set the column order.
const std::pair<const char*, const char*> kCaptions[] = {
    {"FATURATURU", "F. Türü"},         {"FATURANO", "Fatura no"},
    {"FATURATARIHI", "Fatura tarihi"}, {"CARIKOD", "Cari kod"},
    {"CARIUNVAN", "Cari unvan"},       {"GENELTOPLAM", "Fatura Toplamı"},
    {"IRSALIYEO", "Irsaliye no"},      {"IRSALIYETARIHI", "Irsaliye tarihi"},
    {"ACIKKAPALI", "Acik kapali"},     {"CARIADRES", "Cari adres"},
    {"FATURADURUMU", "Fatura durumu"}, {"KAYITNO", "Kayıt No"}};

}  // namespace

// The session and the messages are kept by reference and must outlive the window.
Tfrm_fatura_ara::Tfrm_fatura_ara(shell::Session& session, Messages& messages, QWidget* parent)
    : QDialog(parent),
      m_session(session),
      m_messages(messages),
      m_fatura(std::make_unique<Dataset>(session.db, session.db.defaultTransaction()))
{
    setWindowTitle(QStringLiteral("Fatura Arama"));
    edt_ara = new QLineEdit(this);
    cbx_aranacak = new QComboBox(this);
    // Editable, so that a click on a heading can put in a field name that the list lacks.
    cbx_aranacak->setEditable(true);
    cbx_aranacak->addItems(InvoiceSearch::searchColumns());
    cbx_aranacak->setEditText(QStringLiteral("faturano"));
    CheckBox1 = new QCheckBox(QStringLiteral("İçindeki Kelimeyi Ara"), this);
    DBGrid1 = new DataGrid(this);
    DBGrid1->setMessages(&m_messages);
    OKBtn = new QPushButton(QStringLiteral("Evet"), this);
    CancelBtn = new QPushButton(QStringLiteral("Hayır"), this);
    OKBtn->setDefault(true);

    auto* bar = new QHBoxLayout;
    bar->addWidget(edt_ara, 1);
    bar->addWidget(cbx_aranacak);
    bar->addWidget(CheckBox1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(buttons);
    resize(900, 560);

    connect(edt_ara, &QLineEdit::textChanged, this, &Tfrm_fatura_ara::edt_araChange);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    // The row number is ignored: the result comes from the dataset's current row.
    connect(DBGrid1, &DataGrid::rowDoubleClicked, this, [this](int) { accept(); });
    connect(DBGrid1, &DataGrid::headerFieldClicked, this, &Tfrm_fatura_ara::DBGrid1TitleClick);
}

Tfrm_fatura_ara::~Tfrm_fatura_ara() = default;

// Runs a statement and reports a database error itself; false means the new list was not loaded.
bool Tfrm_fatura_ara::load(const InvoiceSearchStatement& statement)
{
    try {
        m_fatura->close();
        // Parameters of the last statement must not remain beside the new SQL.
        m_fatura->clearParams();
        m_fatura->setSql(statement.sql);
        m_fatura->setParams(statement.params);
        m_fatura->open();
        m_fatura->fetchAll();
    } catch (const DbError& e) {
        m_messages.error(e.message());
        return false;
    }
    // True only at the first successful load. Later ones reuse the same dataset, so columns and
    // captions are set once.
    if (DBGrid1->dataset() != m_fatura.get()) {
        DBGrid1->setDataset(m_fatura.get());
        DBGrid1->setVisibleColumns(InvoiceSearch::gridColumns());
        for (const auto& [field, caption] : kCaptions)
            DBGrid1->setCaption(QLatin1String(field), QString::fromUtf8(caption));
    }
    return true;
}

void Tfrm_fatura_ara::FormShow()
{
    // Any text in hizlisatis turns the filter on; set it before kayitsec().
    load(InvoiceSearch::listing(m_session.ctx.aktifsirketkodu, !hizlisatis.isEmpty()));
    edt_ara->setFocus();
}

void Tfrm_fatura_ara::edt_araChange(const QString& text)
{
    // An emptied box leaves the last list as it is.
    if (text.isEmpty()) return;
    try {
        load(InvoiceSearch::search(m_session.ctx.aktifsirketkodu, cbx_aranacak->currentText(), text,
                                   CheckBox1->isChecked()));
    } catch (const InvoiceSearchError& e) {
        m_messages.warning(e.message());
        return;
    }
    if (m_fatura->rowCount() == 0) edt_ara->setFocus();
}

void Tfrm_fatura_ara::DBGrid1TitleClick(const QString& field)
{
    try {
        // Built before the box is changed, so a refused field leaves both the box and the list as
        // they were.
        const InvoiceSearchStatement s =
            InvoiceSearch::sorted(m_session.ctx.aktifsirketkodu, !hizlisatis.isEmpty(), field);
        cbx_aranacak->setEditText(field);
        load(s);
    } catch (const InvoiceSearchError& e) {
        m_messages.warning(e.message());
    }
}

QString Tfrm_fatura_ara::resultFor(int code) const
{
    // Accepting an empty list also gives "-1", since there is no current row.
    if (code != QDialog::Accepted || m_fatura->currentRow() < 0) return QStringLiteral("-1");
    return m_fatura->value(QStringLiteral("KAYITNO")).toString();
}

QString Tfrm_fatura_ara::kayitsec()
{
    FormShow();
    return resultFor(exec());
}

}  // namespace nor::invoicing
