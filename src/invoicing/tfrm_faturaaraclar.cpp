// The invoice header's small tools: the values already entered offered by a
// double click, the withholding amounts of "Ek Tutarlar", the due date from
// a number of days, the "MAIL ORDER" due date and the ledger codes. Each
// handler reads its control, calls the header tools and shows the result.

#include "tfrm_fatura.h"

#include "measuredcombobox.h"

#include "enterkeyaction.h"
#include "formkeys.h"

#include "displayformat.h"
#include "doubleclickaction.h"
#include "messages.h"
#include "typedinput.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace nor::invoicing {

namespace {

// The two patterns are the same, so refreshExtra formats a rate and an amount alike, with two
// decimals.
const QString kRateFormatTools = QStringLiteral("#,##0.00");
const QString kAmountFormatTools = QStringLiteral("#,##0.00");

/// A rate box's number; none while it is empty or not a number.
std::optional<double> rateOf(const QLineEdit* box)
{
    // A blank box returns before the parser is asked, so it counts as no rate and not as zero. A
    // typed 0 passes both tests and comes back as 0.0, which lets the header tools tell the two
    // apart.
    if (box->text().trimmed().isEmpty()) return std::nullopt;
    bool ok = false;
    const double v = displayformat::parseNumber(box->text(), &ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

}  // namespace

// Builds the page at the first call and gives back the same one afterwards. The order matters: the
// controls must exist before they are chained and filled, and refreshExtra skips the page while
// m_extras is null.
Tfrm_fatura::ExtraPage& Tfrm_fatura::extras()
{
    if (!m_extras) {
        buildExtraControls();
        const ExtraPage& e = *m_extras;
        // The page is chained after the payment page's bank button if that page has been built,
        // otherwise after the last header box.
        chainPage(m_payments ? static_cast<QWidget*>(m_payments->btn_bankaara) : m_lastHeaderBox,
                  {e.edt_tevkifatorani, e.edt_tevkifattutari, e.edt_stopajorani, e.edt_stopajtutari, e.edt_stopajburutu,
                   e.DBEdit29, e.DBEdit37, e.btn_muhasebekoduara, e.DBComboBox9});
        // While the flag is set, ekTutarOranlariExit and the ledger code handlers write nothing to
        // the header. The earlier value is put back instead of plain false, so a call made inside
        // a running refresh does not end that refresh's protection.
        const bool refreshing = std::exchange(m_refreshing, true);
        refreshExtra();
        m_refreshing = refreshing;
    }
    return *m_extras;
}

// Runs once, from extras() while m_extras is still null. A second run would replace the struct,
// and Qt would refuse a second layout on the tab page.
void Tfrm_fatura::buildExtraControls()
{
    QWidget* page = TabSheetEkBilgi;
    m_extras = std::make_unique<ExtraPage>();
    // These names are references into *m_extras, so each assignment below fills the struct. They
    // bind by position and not by name: reordering the fields of ExtraPage without this list would
    // silently swap the boxes.
    auto& [edt_tevkifatorani, edt_tevkifattutari, edt_stopajorani, edt_stopajtutari, edt_stopajburutu, DBEdit29,
           DBEdit37, btn_muhasebekoduara, DBComboBox9] = *m_extras;
    const auto line = [page](const char* name, bool readOnly = false) {
        auto* e = new QLineEdit(page);
        e->setObjectName(QString::fromLatin1(name));
        // Read-only boxes still receive mouse events, which is why the amounts can be closed to
        // typing and yet answer a double click.
        e->setReadOnly(readOnly);
        return e;
    };
    auto* columns = new QHBoxLayout(page);

    // "Ek Tutarlar": the rates are typed; the amounts come from a double click.
    auto* amounts = new QGroupBox(QStringLiteral("Ek Tutarlar "), page);
    auto* amountForm = new QFormLayout(amounts);
    edt_tevkifatorani = line("edt_tevkifatorani");
    edt_tevkifattutari = line("edt_tevkifattutari", true);
    edt_stopajorani = line("edt_stopajorani");
    edt_stopajtutari = line("edt_stopajtutari", true);
    edt_stopajburutu = line("edt_stopajburutu", true);
    edt_tevkifattutari->setToolTip(QStringLiteral("Çift Tıklayın: Kdv Tutarı Üzerinden Tevkifat"));
    edt_stopajtutari->setToolTip(QStringLiteral("Çift Tıklayın: Net Tutar Üzerinden Stopaj"));
    edt_stopajburutu->setToolTip(QStringLiteral("Çift Tıklayın: Genel Toplam Üzerinden Stopaj"));
    amountForm->addRow(QStringLiteral("Tevkifat %"), edt_tevkifatorani);
    amountForm->addRow(QStringLiteral("Tevkifat Tutarı"), edt_tevkifattutari);
    amountForm->addRow(QStringLiteral("Stopaj %"), edt_stopajorani);
    amountForm->addRow(QStringLiteral("Stopaj Tutarı"), edt_stopajtutari);
    amountForm->addRow(QStringLiteral("Stopaj Brüt"), edt_stopajburutu);
    columns->addWidget(amounts);

    // "Genel Muhasebe Entegrasyonu": the invoice's ledger codes.
    auto* ledger = new QGroupBox(QStringLiteral("Genel Muhasebe Entegrasyonu "), page);
    auto* ledgerForm = new QFormLayout(ledger);
    DBEdit29 = line("DBEdit29");
    DBEdit37 = line("DBEdit37");
    btn_muhasebekoduara = new QPushButton(QStringLiteral("..."), ledger);
    btn_muhasebekoduara->setObjectName(QStringLiteral("btn_muhasebekoduara"));
    btn_muhasebekoduara->setToolTip(QStringLiteral("Muhasebe Kodu Arama"));
    btn_muhasebekoduara->setMaximumWidth(30);
    // In a dialog an auto-default button can be pressed by Enter in a neighbouring box; this keeps
    // the ledger search to a deliberate click.
    btn_muhasebekoduara->setAutoDefault(false);
    auto* discountCode = new QHBoxLayout;
    discountCode->addWidget(DBEdit37, 1);
    discountCode->addWidget(btn_muhasebekoduara);
    DBComboBox9 = new MeasuredComboBox(page);
    DBComboBox9->setObjectName(QStringLiteral("DBComboBox9"));
    // Must stay editable: lineEdit() is null on a combo box that is not, and the connections below
    // use it.
    DBComboBox9->setEditable(true);
    ledgerForm->addRow(QStringLiteral("Muhasebe Kodu"), DBEdit29);
    ledgerForm->addRow(QStringLiteral("İsk. Muhasebe Kodu"), discountCode);
    ledgerForm->addRow(QStringLiteral("Sevk Şekli"), DBComboBox9);
    columns->addWidget(ledger);
    columns->addStretch(1);

    // Only a typed rate goes into the header: a box that loses the focus
    // unchanged (the window moving its focus) leaves it as it is.
    for (QLineEdit* rate : std::initializer_list<QLineEdit*>{edt_tevkifatorani, edt_stopajorani})
        connect(rate, &QLineEdit::editingFinished, this, [this, rate] {
            if (rate->isModified()) ekTutarOranlariExit();
        });
    new accounts::DoubleClickAction(edt_stopajburutu, [this] { ekTutarDblClick(ExtraAmount::StopajBrut); });
    new accounts::DoubleClickAction(edt_stopajtutari, [this] { ekTutarDblClick(ExtraAmount::StopajTutari); });
    new accounts::DoubleClickAction(edt_tevkifattutari, [this] { ekTutarDblClick(ExtraAmount::TevkifatTutari); });
    connect(btn_muhasebekoduara, &QPushButton::clicked, this, [this] { MuhasebeKoduArama1Click(); });
    // Each box is paired with the header value it edits. The combo box is represented by its inner
    // line edit, so all three share the same two handlers.
    const std::pair<QLineEdit*, HeaderValue> codes[] = {{DBEdit29, HeaderValue::MuhasebeKodu},
                                                        {DBEdit37, HeaderValue::MuhasebeKoduIsk},
                                                        {DBComboBox9->lineEdit(), HeaderValue::SevkTuru}};
    for (const auto& [box, field] : codes) {
        // The loop variables are copied into the lambda under their own names, because it runs
        // long after the loop has ended.
        connect(box, &QLineEdit::editingFinished, this, [this, box = box, field = field] {
            // Texts set by refreshExtra must not travel back into the header as if typed. An
            // emptied box is passed on as an empty text, so a code can be cleared.
            if (!m_refreshing) m_headerTools.takeValue(field, box->text().trimmed());
        });
        // A double click offers the values already entered in its column.
        new accounts::DoubleClickAction(box, [this, field = field] { headerValueDblClick(field); });
    }
}

// Connects the header editors to the tools. The combo boxes must already exist and be editable,
// since the double click is caught on their inner line edits.
void Tfrm_fatura::wireHeaderTools()
{
    // A double click on an editor offers the values already entered in its column.
    const std::pair<QWidget*, HeaderValue> editors[] = {{edt_sevkadresi, HeaderValue::SevkAdresi},
                                                        {edt_aciklama->lineEdit(), HeaderValue::Aciklama},
                                                        {edt_ozelkod->lineEdit(), HeaderValue::OzelKod},
                                                        {DBComboBox5->lineEdit(), HeaderValue::GrupKodu},
                                                        {edt_odemesekli->lineEdit(), HeaderValue::OdemeSekli},
                                                        {edt_ilgili->lineEdit(), HeaderValue::SatisTemsilcisi},
                                                        {edt_vdairesi->lineEdit(), HeaderValue::VergiDairesi},
                                                        {edt_depokodu->lineEdit(), HeaderValue::DepoKodu},
                                                        {edt_faturano, HeaderValue::FaturaNo},
                                                        {edt_kdvorani, HeaderValue::KdvOrani},
                                                        {edt_acikkapali, HeaderValue::AcikKapali},
                                                        {edt_faturaturu, HeaderValue::FaturaTuru}};
    for (const auto& [editor, field] : editors)
        new accounts::DoubleClickAction(editor, [this, field = field] { headerValueDblClick(field); });
    // The due date stays out of the table above, because its double click works the date out
    // instead of offering earlier values.
    new accounts::DoubleClickAction(edt_vadetarihi, [this] { vadeTarihiDblClick(); });
    // Enter leads from the invoice date to the payment type, from the due
    // date to the payment form and from the delivery-note date to its choice.
    connect(edt_kdvorani, &QLineEdit::textChanged, this, [this] { paintVatBox(); });
    // The key goes no further, so that the window's Enter-as-Tab does not
    // move on from the box reached (leaving the date still checks it).
    for (const auto& [box, next] : {std::pair<QWidget*, QWidget*>{edt_faturatarihi, edt_acikkapali},
                                    {edt_vadetarihi, edt_odemesekli},
                                    {edt_irsaliyetarihi, DBComboBox3}})
        new EnterKeyAction(box, [next = next] { next->setFocus(); });
    // The link is looked up at each call and not copied here, so it may be set or changed after
    // the wiring. Without one the answer is none, the same type of answer the tools get from a
    // real prompt.
    m_headerTools.inputText = [this](const QString& caption, const QString& prompt,
                                     const QString& preset) -> std::optional<QString> {
        if (!m_links.inputText) return std::nullopt;
        return m_links.inputText(caption, prompt, preset);
    };
}

// Brings the header's values and the entry state to the controls. The search action and the VAT
// colour come first because they exist without the page, and must follow the state even when the
// page was never opened.
void Tfrm_fatura::refreshExtra()
{
    const bool open = m_ctl.isOpenForEntry();
    const bool canPickLedger = open && static_cast<bool>(m_links.pickLedgerCode);
    if (QAction* a = action(QStringLiteral("MuhasebeKoduArama1"))) a->setEnabled(canPickLedger);
    paintVatBox();
    // Tests the pointer and does not call extras(), which would build the page merely to refresh
    // it.
    if (!m_extras) return;
    const ExtraPage& e = *m_extras;
    const InvoiceHeader& h = m_ctl.header();
    const bool any = m_ctl.hasInvoice();
    const auto show = [any](QLineEdit* box, double v, const QString& format) {
        // Without an invoice the boxes are blank; with one, a rate of 0 is shown as a formatted
        // zero. setText also clears the box's modified mark, so a rate box left untouched after a
        // refresh does not reach ekTutarOranlariExit.
        box->setText(any ? displayformat::formatNumber(v, format) : QString());
    };
    show(e.edt_tevkifatorani, h.TEVKIFATORANI, kRateFormatTools);
    show(e.edt_tevkifattutari, h.TEVKIFATTUTARI, kAmountFormatTools);
    show(e.edt_stopajorani, h.STOPAJORANI, kRateFormatTools);
    show(e.edt_stopajtutari, h.STOPAJTUTARI, kAmountFormatTools);
    show(e.edt_stopajburutu, h.STOPAJBURUTU, kAmountFormatTools);
    // The three amount boxes are missing here because they stay read-only in every state.
    for (QLineEdit* box : {e.edt_tevkifatorani, e.edt_stopajorani, e.DBEdit29, e.DBEdit37}) box->setReadOnly(!open);
    e.DBEdit29->setText(h.MUHASEBEKODU);
    e.DBEdit37->setText(h.MUHASEBEKODUISK);
    e.DBComboBox9->setCurrentText(h.SEVKTURU);
    e.DBComboBox9->setEnabled(open);
    e.btn_muhasebekoduara->setEnabled(canPickLedger);
}

// Called on each change of the VAT text and by refreshExtra, since the alert depends on both the
// text and the entry state.
void Tfrm_fatura::paintVatBox()
{
    // Red over the focus colour: an open invoice asks for its VAT rate.
    paintWarningColour(edt_kdvorani, InvoiceHeaderTools::vatBoxAlert(m_ctl.isOpenForEntry(), edt_kdvorani->text()));
}

// Offers a column's earlier values and takes the chosen one into the header. False means that
// there was no request, no picker, no choice, or that takeValue refused it.
bool Tfrm_fatura::headerValueDblClick(HeaderValue field)
{
    // Only these four fields hand their current text to the request; the others send an empty one.
    const QString typed = field == HeaderValue::FaturaNo   ? edt_faturano->text()
                          : field == HeaderValue::Aciklama ? edt_aciklama->currentText()
                          : field == HeaderValue::OzelKod  ? edt_ozelkod->currentText()
                          : field == HeaderValue::GrupKodu ? DBComboBox5->currentText()
                                                           : QString();
    const std::optional<shell::DistinctValueRequest> request = m_headerTools.valueRequest(field, typed);
    if (!request || !m_links.pickValue) return false;
    const std::optional<QString> chosen = m_links.pickValue(*request);
    // A cancelled choice stops at the first test, so takeValue is never called without a value.
    // The refresh below runs in either case.
    const bool ok = chosen && m_headerTools.takeValue(field, *chosen);
    refresh();
    return ok;
}

// Writes both rates to the header, whichever box was left.
bool Tfrm_fatura::ekTutarOranlariExit()
{
    if (m_refreshing || !m_ctl.isOpenForEntry()) return false;
    const ExtraPage& e = extras();
    // Both boxes are read before the header is touched: if one gives no number, neither rate is
    // written.
    const std::optional<double> tevkifat = shell::typedinput::number(e.edt_tevkifatorani, messages(), 0.0);
    const std::optional<double> stopaj = shell::typedinput::number(e.edt_stopajorani, messages(), 0.0);
    if (!tevkifat || !stopaj) return false;
    // One changeHeader call carries both rates, so they are accepted or refused together. For
    // example, a withholding rate going from 50 to 0 also sets TEVKIFATTUTARI to 0, while 50 to 20
    // leaves that amount alone here.
    const bool ok = m_ctl.changeHeader([&](InvoiceHeader& h) {
        h.TEVKIFATORANI = *tevkifat;
        // No rate, no withholding; a rate makes the totals take its share of the VAT.
        if (*tevkifat == 0.0) h.TEVKIFATTUTARI = 0.0;
        h.STOPAJORANI = *stopaj;
    });
    refresh();
    return ok;
}

// Works out one amount from the rates as they stand in the boxes. A missing rate is passed on as
// none, and the header tools decide whether they can work with it.
bool Tfrm_fatura::ekTutarDblClick(ExtraAmount amount)
{
    const std::optional<double> vat = rateOf(edt_kdvorani);
    const ExtraPage& e = extras();
    bool ok = false;
    switch (amount) {
        case ExtraAmount::StopajBrut:
            ok = m_headerTools.stopajBrut(rateOf(e.edt_stopajorani), vat);
            break;
        case ExtraAmount::StopajTutari:
            ok = m_headerTools.stopajTutari(rateOf(e.edt_stopajorani), vat);
            break;
        case ExtraAmount::TevkifatTutari:
            ok = m_headerTools.tevkifatTutari(rateOf(e.edt_tevkifatorani), vat);
            break;
    }
    // A refused rate takes the focus, so that it can be filled at once.
    if (!ok && m_ctl.isOpenForEntry())
        (amount == ExtraAmount::TevkifatTutari ? e.edt_tevkifatorani : e.edt_stopajorani)->setFocus();
    // Runs after a refusal too, so the boxes show what the header holds.
    refresh();
    return ok;
}

bool Tfrm_fatura::vadeTarihiDblClick()
{
    const bool ok = m_headerTools.vadeGunSayisi();
    refresh();
    return ok;
}

bool Tfrm_fatura::MuhasebeKoduArama1Click()
{
    // The same two conditions enable the button and the action in refreshExtra. They are tested
    // again because the handler can be called directly, and an unset link must not be called.
    if (!m_ctl.isOpenForEntry() || !m_links.pickLedgerCode) return false;
    const bool ok = m_headerTools.iskontoMuhasebeKodu(m_links.pickLedgerCode());
    refresh();
    return ok;
}

}  // namespace nor::invoicing
