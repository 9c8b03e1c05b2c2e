/*
 * Runs a dialog that lists rows for a date range and a currency, totals them in the grid footer,
 * writes them to an Excel workbook and opens that file or hands it to a mail. DailyReport supplies
 * the SQL, captions, file path, recipient, balances and mail; the dialog feeds the SQL to one
 * Dataset, which the grid displays. Both exports go through writeReport, which takes its rows from
 * the grid, so a listing has to run first; the constructor ends with one. Failures are reported
 * through Messages and returned as false.
 */
#include "tfrm_gunlukrapor.h"

#include "dailyreport.h"
#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "dateinput.h"
#include "dberror.h"
#include "exporttable.h"
#include "exportworkbook.h"
#include "listmoney.h"
#include "logincontext.h"
#include "messages.h"
#include "reporterror.h"
#include "windowrules.h"

#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace nor::admin {

namespace {

const QString kAmount = QStringLiteral("#,###.00");

// Both date boxes start at today's date, so the first listing asks for today alone.
QLineEdit* dateBox(QWidget* parent, const QString& name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    makeTypedBox(e);
    e->setText(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    e->setMaximumWidth(100);
    return e;
}

}  // namespace

Tfrm_gunlukrapor::Tfrm_gunlukrapor(shell::Session& session, Messages& messages, QWidget* parent)
    : QDialog(parent),
      m_session(session),
      m_messages(messages),
      m_list(std::make_unique<Dataset>(session.db, session.db.defaultTransaction()))
{
    setObjectName(QStringLiteral("frm_gunlukrapor"));
    setWindowTitle(DailyReport::kCaption);
    resize(1000, 600);
    // This is the default opener and can be replaced; when it is left empty, aktar() writes the
    // workbook and opens nothing.
    openFile = ExportWorkbook::desktopOpener();

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("İşlem Tarihi"), this));
    edt_tarih1 = dateBox(this, QStringLiteral("edt_tarih1"));
    edt_tarih2 = dateBox(this, QStringLiteral("edt_tarih2"));
    top->addWidget(edt_tarih1);
    top->addWidget(edt_tarih2);
    cmb_parabirimi = new QComboBox(this);
    cmb_parabirimi->setObjectName(QStringLiteral("cmb_parabirimi"));
    // The currency can also be typed, and listele() and gonder() pass on the text as it stands,
    // whether or not it is one of the three items.
    cmb_parabirimi->setEditable(true);
    cmb_parabirimi->addItems({QStringLiteral("TL"), QStringLiteral("USD"), QStringLiteral("EURO")});
    cmb_parabirimi->setCurrentText(QStringLiteral("TL"));
    top->addWidget(cmb_parabirimi);
    btn_listele = new QPushButton(QStringLiteral("Listele"), this);
    btn_listele->setObjectName(QStringLiteral("btn_listele"));
    top->addWidget(btn_listele);
    top->addStretch();
    btn_aktar = new QPushButton(QStringLiteral("Aktar"), this);
    btn_aktar->setObjectName(QStringLiteral("btn_aktar"));
    btn_gonder = new QPushButton(QStringLiteral("Gönder"), this);
    btn_gonder->setObjectName(QStringLiteral("btn_gonder"));
    btn_gonder->setToolTip(QStringLiteral("Mail Gönder"));
    top->addWidget(btn_aktar);
    top->addWidget(btn_gonder);
    // Buttons in a QDialog are auto-default, so Enter in a date box would otherwise click one of
    // them.
    for (QPushButton* b : {btn_listele, btn_aktar, btn_gonder}) b->setAutoDefault(false);

    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("grd_gunlukrapor"));
    m_grid->setMessages(&m_messages);
    m_grid->setMultiSelect(true);
    m_grid->setDataset(m_list.get());

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);

    connect(btn_listele, &QPushButton::clicked, this, [this] { listele(); });
    connect(btn_aktar, &QPushButton::clicked, this, [this] { aktar(); });
    connect(btn_gonder, &QPushButton::clicked, this, [this] { gonder(); });

    // This comes last because listele() reads the boxes and fills the grid, which must exist by
    // then.
    listele();
}

Tfrm_gunlukrapor::~Tfrm_gunlukrapor() = default;

// Gives a null date for an empty box and false, with a message and the focus on the box, for text
// that is no date. `into` is changed only on success.
bool Tfrm_gunlukrapor::readDate(QLineEdit* box, QDate& into)
{
    // The empty mask ("  .  .    ") asks for no limit.
    QString text = box->text();
    if (text.remove(QLatin1Char('.')).trimmed().isEmpty()) {
        into = QDate();
        return true;
    }
    // The box is read again because remove() has taken the dots out of `text`: "05.03.2024" is
    // "05032024" there.
    const shell::DateInput in = shell::DateInput::parse(box->text());
    if (in.kind != shell::DateInput::Kind::Date) {
        m_messages.error(QStringLiteral("'%1' geçerli bir tarih değil").arg(box->text()));
        box->setFocus();
        return false;
    }
    into = in.date;
    return true;
}

bool Tfrm_gunlukrapor::listele()
{
    QDate from, to;
    // Both dates are checked before the dataset is touched, so a bad date leaves the current list
    // standing. The first bad one ends the check, giving one message.
    if (!readDate(edt_tarih1, from) || !readDate(edt_tarih2, to)) return false;
    try {
        DailyReport report(m_session.db, m_session.db.defaultTransaction(), m_session.ctx.aktifsirketkodu);
        const auto [sql, params] = report.listStatement(from, to, cmb_parabirimi->currentText());
        m_list->close();
        m_list->clearParams();
        m_list->setSql(sql);
        m_list->setParams(params);
        m_list->open();
    } catch (const DbError& e) {
        m_messages.error(e.message());
        return false;
    }
    m_grid->setVisibleColumns(DailyReport::kColumns);
    // Columns and captions are paired by position, so the two lists must keep the same order and
    // length.
    for (qsizetype i = 0; i < DailyReport::kColumns.size(); ++i)
        m_grid->setCaption(DailyReport::kColumns.at(i), DailyReport::kCaptions.at(i));
    // listele() runs on each click, while the summaries are to be added once; without this check
    // every listing would add another set.
    if (m_grid->footerSummaries().isEmpty()) {
        m_grid->addFooterSummary(QStringLiteral("CARIUNVAN"), SummaryKind::Count);
        m_grid->addFooterSummary(QStringLiteral("BORC"), SummaryKind::Sum, kAmount);
        m_grid->addFooterSummary(QStringLiteral("ALACAK"), SummaryKind::Sum, kAmount);
        m_grid->addGroupSummary(QStringLiteral("BORC"), SummaryKind::Sum, kAmount);
        m_grid->addGroupSummary(QStringLiteral("ALACAK"), SummaryKind::Sum, kAmount);
        m_grid->setMoneyColumns(shell::tableMoney(QStringLiteral("CARI_HAREKET")));
    }
    return true;
}

bool Tfrm_gunlukrapor::writeReport(const QString& path)
{
    try {
        ExportTable::writeXlsx(m_grid->exportRows(), path, DailyReport::kCaption);
    } catch (const ReportError& e) {
        m_messages.error(e.message());
        return false;
    } catch (const DbError& e) {
        m_messages.error(e.message());
        return false;
    }
    return true;
}

bool Tfrm_gunlukrapor::aktar()
{
    const QString path = DailyReport::reportPath(m_session.ctx.programyolu, now().date());
    if (!writeReport(path)) return false;
    // A refused opening returns false although the workbook is already written and stays on disk.
    if (openFile && !openFile(path)) {
        m_messages.warning(QStringLiteral("Excel dosyası açılamadı: %1").arg(QDir::toNativeSeparators(path)));
        return false;
    }
    return true;
}

bool Tfrm_gunlukrapor::gonder()
{
    const QString recipient = DailyReport::recipient(m_session.ctx.programyolu);
    // The time is taken once, so the file name and the mail carry the same day even if midnight
    // passes in between.
    const QDateTime stamp = now();
    const QString path = DailyReport::reportPath(m_session.ctx.programyolu, stamp.date());
    // The workbook is written before the mail is built, since the mail receives its path.
    if (!writeReport(path)) return false;
    DailyBalances balances;
    try {
        balances = DailyReport(m_session.db, m_session.db.defaultTransaction(), m_session.ctx.aktifsirketkodu)
                       .balances(cmb_parabirimi->currentText());
    } catch (const DbError& e) {
        m_messages.error(e.message());
        return false;
    }
    // The mail is only handed to showMail; with none set, the result is still true.
    if (showMail) showMail(DailyReport::mail(stamp, recipient, balances, path));
    return true;
}

}  // namespace nor::admin
