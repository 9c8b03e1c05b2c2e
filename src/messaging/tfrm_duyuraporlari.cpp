/*
 * Lists announcements by the criteria typed above the grid and prints or exports what was listed.
 * The constructor builds the boxes and menus but runs no query, so m_list stays closed until
 * Listele. Listele1Click turns the boxes into a filter, loads m_list with it and attaches the
 * grid. The print and export commands work from that same list and do nothing while it is closed.
 */
#include "tfrm_duyuraporlari.h"

#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "logincontext.h"
#include "messages.h"
#include "messagingwindowparts.h"
#include "reportoutputs.h"
#include "typedinput.h"
#include "windowrules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace nor::messaging {

namespace {}  // namespace

Tfrm_duyuraporlari::Tfrm_duyuraporlari(shell::Session& session, Messages& messages, QWidget* parent)
    : QDialog(parent),
      m_session(session),
      m_messages(messages),
      m_list(std::make_unique<Dataset>(session.db, session.db.defaultTransaction())),
      m_outputs(std::make_unique<shell::ReportOutputs>(session, messages, this))
{
    setObjectName(QStringLiteral("Tfrm_duyuraporlari"));
    setWindowTitle(QStringLiteral("DUYURU RAPORLARI"));
    auto* layout = new QVBoxLayout(this);
    menuBar = new QMenuBar(this);
    layout->setMenuBar(menuBar);

    auto* filters = new QHBoxLayout;
    auto* left = new QFormLayout;
    auto* right = new QFormLayout;
    filters->addLayout(left, 1);
    filters->addLayout(right, 1);
    edt_tarih1 = lineEdit(this, "edt_tarih1");
    edt_tarih2 = lineEdit(this, "edt_tarih2");
    // Both boxes are prepared as typed boxes here and read together by typedinput::dates in
    // filter().
    for (QLineEdit* e : {edt_tarih1, edt_tarih2}) makeTypedBox(e);
    auto* dates = new QHBoxLayout;
    dates->addWidget(edt_tarih1);
    dates->addWidget(edt_tarih2);
    left->addRow(QStringLiteral("Duyuru Tarihi"), dates);
    edt_konu = lineEdit(this, "edt_konu");
    left->addRow(QStringLiteral("Duyuru Konusu"), edt_konu);
    edt_adi = lineEdit(this, "edt_adi");
    left->addRow(QStringLiteral("Duyuru Adı"), edt_adi);
    edt_olusturan = lineEdit(this, "edt_olusturan");
    left->addRow(QStringLiteral("Duyuruyu Oluşturan"), edt_olusturan);
    edt_departman = lineEdit(this, "edt_departman");
    right->addRow(QStringLiteral("Departman"), edt_departman);
    mem_aciklama = new QPlainTextEdit(this);
    mem_aciklama->setObjectName(QStringLiteral("mem_aciklama"));
    mem_aciklama->setMaximumHeight(60);
    right->addRow(QStringLiteral("Açıklama"), mem_aciklama);
    chk_icinde = new QCheckBox(QStringLiteral("İçindeki Kelimeyi Ara"), this);
    right->addRow(QString(), chk_icinde);
    cmb_durum = new QComboBox(this);
    cmb_durum->setObjectName(QStringLiteral("cmb_durum"));
    cmb_durum->setEditable(true);
    // The empty first entry is what the box shows at the start, so filter() hands over an empty
    // state until the user picks or types one. As the box is editable, the state may also be a
    // text outside this list.
    cmb_durum->addItems({QString(), QStringLiteral("YAYINDA"), QStringLiteral("ARŞİV"), QStringLiteral("İPTAL")});
    right->addRow(QStringLiteral("Durum"), cmb_durum);
    layout->addLayout(filters);

    DBGrid1 = new DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setMessages(&m_messages);
    layout->addWidget(DBGrid1, 1);

    connect(menuBar->addAction(QStringLiteral("Listele")), &QAction::triggered, this, [this] { Listele1Click(); });
    QMenu* print = menuBar->addMenu(QStringLiteral("Yazdır"));
    // Both report commands share one method; the number passed becomes part of the layout's file
    // name.
    connect(print->addAction(QStringLiteral("Duyuru Raporu 1")), &QAction::triggered, this,
            [this] { DuyuruRaporu1Click(1); });
    connect(print->addAction(QStringLiteral("Duyuru Raporu 2")), &QAction::triggered, this,
            [this] { DuyuruRaporu1Click(2); });
    connect(print->addAction(QStringLiteral("Excele Aktar")), &QAction::triggered, this, [this] {
        if (m_list->isOpen()) m_outputs->excelAktar2(*m_list, windowTitle());
    });
    connect(print->addAction(QStringLiteral("Dışarıya Ver")), &QAction::triggered, this, [this] {
        // The rows go over as a callable, so exportRows runs when disariyaVer asks for them and
        // not when the menu is built.
        if (m_list->isOpen()) m_outputs->disariyaVer([this] { return DBGrid1->exportRows(); }, windowTitle());
    });
    connect(menuBar->addAction(QStringLiteral("Kapat")), &QAction::triggered, this, &QDialog::reject);
    resize(1100, 700);
    setWindowState(windowState() | Qt::WindowMaximized);
}

// Defined here because the header only forward-declares Dataset and ReportOutputs, and unique_ptr
// needs the complete types to delete them.
Tfrm_duyuraporlari::~Tfrm_duyuraporlari() = default;

std::optional<AnnouncementFilter> Tfrm_duyuraporlari::filter() const
{
    const std::optional<QList<QDate>> days = shell::typedinput::dates({edt_tarih1, edt_tarih2}, m_messages);
    if (!days) return std::nullopt;
    AnnouncementFilter f;
    // The days come back in the order the boxes were passed, so index 0 is the start and index 1
    // the end. Swapping the boxes in the call would swap the range.
    f.from = days->at(0);
    f.to = days->at(1);
    f.subject = edt_konu->text();
    f.name = edt_adi->text();
    f.creator = edt_olusturan->text();
    f.department = edt_departman->text();
    f.text = mem_aciklama->toPlainText();
    f.contains = chk_icinde->isChecked();
    f.state = cmb_durum->currentText();
    return f;
}

void Tfrm_duyuraporlari::Listele1Click()
{
    const std::optional<AnnouncementFilter> f = filter();
    // An empty filter means a date box was refused; the list shown before stays as it is.
    if (!f) return;
    // The third argument, where Tfrm_duyuru passes the user's rights, is left at its default; this
    // object is used just to build the report statement.
    const Announcements book(m_session.db, m_session.ctx, {});
    runReportingErrors(m_messages, [&] {
        // The grid lets go of the dataset before it is reopened and gets it back once all rows are
        // fetched, so it never shows a half-loaded list. If opening or fetching throws, the grid
        // stays detached.
        DBGrid1->setDataset(nullptr);
        book.report(*f).openIn(*m_list);
        m_list->fetchAll();
        DBGrid1->setDataset(m_list.get());
        DBGrid1->setVisibleColumns(
            {QStringLiteral("KAYITNO"), QStringLiteral("DUYURUTARIHI"), QStringLiteral("DUYURUADI"),
             QStringLiteral("DUYURUKONUSU"), QStringLiteral("DEPARTMAN"), QStringLiteral("ACIKLAMA"),
             QStringLiteral("DURUM"), QStringLiteral("KULLANICI"), QStringLiteral("KAYITTARIHI"),
             QStringLiteral("DEGISTIRMETARIHI"), QStringLiteral("KILIT"), QStringLiteral("DUYURUYUOLUSTURAN")});
        // This block runs on every Listele, so the rules of the previous run are cleared before
        // the same two are added again.
        DBGrid1->clearColourRules();
        DBGrid1->addColourRule(QStringLiteral("DURUM"), [](const QVariant& v, int) {
            return CellColours{Announcements::stateColour(v.toString()), {}};
        });
        DBGrid1->addColourRule(QStringLiteral("DUYURUTARIHI"), [](const QVariant& v, int) {
            // A date that recent() accepts gets light blue with black; any other date gets default
            // colours, which leave the cell without a rule of its own.
            return Announcements::recent(v.toDateTime()) ? CellColours{QColor(159, 207, 255), QColor(Qt::black)}
                                                         : CellColours{};
        });
    });
}

bool Tfrm_duyuraporlari::DuyuruRaporu1Click(int which)
{
    // Before the first Listele there is nothing to print, and the caller gets false. With which as
    // 2, the layout below is duyururaporu2.fr3.
    if (!m_list->isOpen()) return false;
    return m_outputs->printLayout(QStringLiteral("duyururaporu%1.fr3").arg(which), *m_list,
                                  QStringLiteral("rpr_duyururaporlari"));
}

}  // namespace nor::messaging
