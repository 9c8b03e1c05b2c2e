#include "tfrm_paperreports.h"

#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "decimal.h"
#include "displayformat.h"
#include "layoutprint.h"
#include "messages.h"
#include "moneyprints.h"
#include "paperprints.h"
#include "portfoliowords.h"
#include "reporterror.h"
#include "reportpreviewwindow.h"
#include "tfrm_moneyreports.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QVBoxLayout>

namespace nor::portfolio {
namespace {

const QString kNothingSelected = QStringLiteral("Listeden Kayıt Seciniz.");

}  // namespace

PaperReportWindow::PaperReportWindow(shell::Session& session, Messages& messages, PaperType type, const QString& module,
                                     QWidget* parent)
    : shell::ReportWindow(session, messages,
                          std::make_unique<PaperReports>(session.db, session.db.defaultTransaction(), session.ctx, type,
                                                         cashbank::reportReader(session, module)),
                          parent)
{
    const bool cheque = type == PaperType::Cheque;
    m_totals = new QHBoxLayout;
    m_totals->addStretch(1);
    chk_vadehesapla = new QCheckBox(QStringLiteral("Vade Hesapla"), this);
    chk_vadehesapla->setObjectName(QStringLiteral("chk_vadehesapla"));
    body()->addLayout(m_totals);
    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->setSizeGripEnabled(false);
    for (int i = 0; i < (cheque ? 4 : 6); ++i) {
        auto* panel = new QLabel(this);
        panel->setObjectName(QStringLiteral("panel%1").arg(i));
        panel->setMinimumWidth(160);
        status->addWidget(panel);
        panels << panel;
    }
    body()->addWidget(status);

    addPanelButton(QStringLiteral("btn_sirketkoduara"), QStringLiteral("Şirket Kodu ..."),
                   [this] { SirketKoduAraClick(); });
    addPanelButton(QStringLiteral("btn_giriscarikodara"), QStringLiteral("Giriş Carı Kod ..."),
                   [this] { GirisCariKodAraClick(); });
    addPanelButton(QStringLiteral("btn_cikiscarikodara"), QStringLiteral("Çıkış Carı Kod ..."),
                   [this] { CikisCariKodAraClick(); });

    QMenu* diger = menuBar->addMenu(QStringLiteral("Diğer"));
    addCommand(diger,
               cheque ? QStringLiteral("Müşteri Çeklerinin Cariye İşlemesini Kontrol Et")
                      : QStringLiteral("Müşteri Senetlerinin Cariye İşlemesini Kontrol Et"),
               [this] { postingCheckClick(false); });
    addCommand(diger,
               cheque ? QStringLiteral("Cirolanan Çeklerinin Cariye İşlemesini Kontrol Et")
                      : QStringLiteral("Cirolanan Senetlerin Cariye İşlemesini Kontrol Et"),
               [this] { postingCheckClick(true); });
    addCommand(diger, QStringLiteral("Secilenleri Getir"), [this] { SecilenleriGetir1Click(); });
    if (!cheque) addCommand(diger, QStringLiteral("Tablo Özelliklerini Ac"), [this] { TabloOzellikleriniAc1Click(); });
    addCommand(
        nullptr, QStringLiteral("   Kapat"), [this] { close(); }, QKeySequence(Qt::CTRL | Qt::Key_K));

    outputs().preview = [this](shell::LayoutPrint& print) {
        ReportPreviewWindow window(print.report.prepare(), &print.report, this->messages(), this);
        window.exec();
    };
    resize(1100, 700);
    // The list wants the whole screen beside the criteria.
    setWindowState(windowState() | Qt::WindowMaximized);
}

PaperReportWindow::~PaperReportWindow() = default;

QString PaperReportWindow::amountText(double value)
{
    return toKurus(value) == 0 ? QStringLiteral("0") : displayformat::formatNumber(value, QStringLiteral("#,###.00"));
}

QLineEdit* PaperReportWindow::addTotalBox(const char* name, const QString& caption)
{
    auto* box = new QLineEdit(this);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight);
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("99.999.999,99")) + 16);
    // The boxes stand before the "Vade Hesapla" tick, which closes the line.
    m_totals->removeWidget(chk_vadehesapla);
    m_totals->addWidget(new QLabel(caption, this));
    m_totals->addWidget(box);
    m_totals->addWidget(chk_vadehesapla);
    return box;
}

void PaperReportWindow::afterListing()
{
    for (QLabel* panel : panels) panel->clear();
    if (listDataset().isEmpty()) {
        showPaperTotals(std::nullopt);
        return;
    }
    if (chk_vadehesapla->isChecked()) {
        const QStringList texts = PaperReports::averageTexts(rules().dueAverage(QDate::currentDate()));
        for (int i = 0; i < texts.size() && i < panels.size(); ++i) panels[i]->setText(texts[i]);
    }
    showPaperTotals(rules().paperTotals());
}

QStringList PaperReportWindow::postingCheckClick(bool exitSide)
{
    QStringList found;
    if (!listOnly()) return found;
    if (!guarded([&] { found = rules().postingCheck(exitSide); })) return found;
    for (const QString& text : found) messages().information(text);
    return found;
}

void PaperReportWindow::SecilenleriGetir1Click()
{
    if (grid().selectedKeys(definition().keyField).isEmpty()) {
        messages().warning(kNothingSelected);
        return;
    }
    reselect(QStringLiteral("TARIHI"));
}

void PaperReportWindow::GirisCariKodAraClick()
{
    if (!pickAccountCode) return;
    const std::optional<QString> code = pickAccountCode();
    if (!code) return;
    edits.value(QStringLiteral("edt_giriscarikod1"))->setText(*code);
    edits.value(QStringLiteral("edt_giriscarikod2"))->setText(*code);
}

void PaperReportWindow::CikisCariKodAraClick()
{
    // The exit party is an account for an endorsement, a bank for a bank exit.
    const QString kind = combos.value(QStringLiteral("cmb_cikisturu"))->currentText().trimmed();
    const bool cheque = rules().type() == PaperType::Cheque;
    std::optional<QString> code;
    if (kind.isEmpty() || kind == words::kMusteri || kind == words::kFirma || kind == words::kCiro) {
        if (!pickAccountCode) return;
        code = pickAccountCode();
    } else if (kind == words::kBanka || kind == (cheque ? words::kKredi : words::kTeminat)) {
        if (!pickBankCode) return;
        code = pickBankCode();
    }
    if (!code) return;
    edits.value(QStringLiteral("edt_cikiscarikod1"))->setText(*code);
    edits.value(QStringLiteral("edt_cikiscarikod2"))->setText(*code);
}

void PaperReportWindow::SirketKoduAraClick()
{
    if (!pickCompanyCode) return;
    const std::optional<QString> code = pickCompanyCode();
    if (!code) return;
    edits.value(QStringLiteral("edt_sirketkodu1"))->setText(*code);
    edits.value(QStringLiteral("edt_sirketkodu2"))->setText(*code);
}

Tfrm_cekrapor::Tfrm_cekrapor(shell::Session& session, Messages& messages, QWidget* parent)
    : PaperReportWindow(session, messages, PaperType::Cheque, QStringLiteral("cek rapor"), parent)
{
    setObjectName(QStringLiteral("Tfrm_cekrapor"));
    edt_toplamgiris = addTotalBox("edt_toplamgiris", QStringLiteral("Toplam Giriş"));
    edt_toplamkesilen = addTotalBox("edt_toplamkesilen", QStringLiteral("Toplam Kesilen Çekler"));
    edt_toplamiade = addTotalBox("edt_toplamiade", QStringLiteral("Toplam İade"));
    edt_toplamdevir = addTotalBox("edt_toplamdevir", QStringLiteral("Toplam Devir"));
}

void Tfrm_cekrapor::showPaperTotals(const std::optional<PaperReportTotals>& t)
{
    const auto show = [&t](QLineEdit* box, double value) { box->setText(t ? amountText(value) : QString()); };
    const PaperReportTotals v = t.value_or(PaperReportTotals{});
    show(edt_toplamgiris, v.giris);
    show(edt_toplamkesilen, v.firma);
    show(edt_toplamiade, v.iade);
    show(edt_toplamdevir, v.devir);
}

Tfrm_senetrapor::Tfrm_senetrapor(shell::Session& session, Messages& messages, QWidget* parent)
    : PaperReportWindow(session, messages, PaperType::Note, QStringLiteral("senet raporu"), parent)
{
    setObjectName(QStringLiteral("Tfrm_senetrapor"));
    edt_toplamgiris = addTotalBox("edt_toplamgiris", QStringLiteral("Toplam Giriş"));
    edt_toplamcikis = addTotalBox("edt_toplamcikis", QStringLiteral("Toplam Cariye Çıkış"));
    edt_bakiye = addTotalBox("edt_bakiye", QStringLiteral("Bakiye"));
    addCommand(mnu_yazdir, QStringLiteral("Senet Bas"), [this] { SenetBas1Click(); });
    showPrint = [this](cashbank::MoneyPrint& print) {
        ReportPreviewWindow preview(print.report.prepare(), &print.report, this->messages(), this);
        preview.exec();
    };
}

void Tfrm_senetrapor::showPaperTotals(const std::optional<PaperReportTotals>& t)
{
    const PaperReportTotals v = t.value_or(PaperReportTotals{});
    edt_toplamgiris->setText(t ? amountText(v.giris) : QString());
    edt_toplamcikis->setText(t ? amountText(v.firma) : QString());
    edt_bakiye->setText(t ? amountText(v.giris - v.firma) : QString());
    if (!t) return;
    // The customers' partial payments and remaining amounts, in whole units.
    const auto whole = [](double value) {
        return displayformat::formatNumber(static_cast<double>(std::llround(value)), QStringLiteral("#,##0.00"));
    };
    panels[4]->setText(QStringLiteral("Kısmı Ö.Tutarı: ") + whole(v.kismi));
    panels[5]->setText(QStringLiteral("Kalan.S.Tutarı: ") + whole(v.kalan));
}

bool Tfrm_senetrapor::SenetBas1Click()
{
    Dataset& rows = listDataset();
    if (!rows.isOpen() || rows.isEmpty() || rows.currentRow() < 0) return false;
    const qint64 key = rows.value(rows.currentRow(), rows.fieldIndex(QStringLiteral("KAYITNO"))).toLongLong();
    std::unique_ptr<cashbank::MoneyPrint> print;
    Database& db = session().db;
    try {
        if (!guarded([&] {
                print = PaperPrints(db, db.defaultTransaction(), session().ctx, PaperType::Note)
                            .paper(PaperPrints::kNote, key, shownList());
            }))
            return false;
    } catch (const ReportError& e) {
        // A layout missing from the program folder is told; nothing is printed.
        messages().error(e.message());
        return false;
    }
    if (showPrint) showPrint(*print);
    return true;
}

}  // namespace nor::portfolio
