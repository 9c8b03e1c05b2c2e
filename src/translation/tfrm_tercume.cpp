/*
 * Shows one translation job on a set of tabs, lets it be edited while the record lock is off, and
 * hands it to TranslationJobs to be created, copied, saved or removed. The boxes made by line and
 * combo are registered under their column name together with a Kind; fill turns a record into box
 * texts by that Kind, and readControls turns changed texts back into values. Both share m_row, the
 * record last filled, and m_shown, the texts as displayed. Code that alters the job therefore
 * reads the boxes, changes the record and fills again. While the lock is on, a move in the dataset
 * refills the boxes.
 */
#include "tfrm_tercume.h"

#include "accountpicker.h"
#include "cashboxchoice.h"
#include "cashboxes.h"
#include "commandbar.h"
#include "database.h"
#include "dataset.h"
#include "datasetmodel.h"
#include "dberror.h"
#include "displayformat.h"
#include "fieldkind.h"
#include "messages.h"
#include "picklists.h"
#include "requests/accountrequests.h"
#include "tabletools.h"
#include "tfrm_hesapmakinesi.h"
#include "translationinvoicing.h"
#include "translationlists.h"
#include "translationprice.h"
#include "typedinput.h"
#include "urlopener.h"
#include "windowcommand.h"
#include "windowrules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace nor::translation {

using columns::RecordValues;
using shell::RecordOutcome;
using shell::Right;

namespace {

const QString kTitle = QStringLiteral("Tercüme Büro Modülü");
const QString kSaveQuestionTranslation = QStringLiteral("Bu Tercume Bilgilerini Kaydetmek İstiyormusunuz ? ");
const QString kCopied = QStringLiteral("Kaydın Kopyası Oluşturuldu.Üzerinde Şimdi Değişiklik Yapabilirsiniz");
const QString kSaveFirstTranslation = QStringLiteral("Öncelikle Şuanki İşlemi Kaydedin.Sonra Tekrar Deneyin.");
const QString kNoCustomerCode = QStringLiteral("Carı Kod Boş Olamaz.Lütfen Carı Kart Seciniz");
const QString kAmountPattern = QStringLiteral("#,##0.00");
// The blank entry gives an unanswered column something to select. On a box that can't be typed
// into, setCurrentText leaves the selection alone when the text is not in the list, so without the
// blank a job with no answer would go on showing the "E" or "H" of the job before it.
const QStringList kYesNoTranslation = {QString(), QStringLiteral("E"), QStringLiteral("H")};

/// Leaving one of these boxes while the window is open prices the job again.
const QStringList kPricedBoxes = {QStringLiteral("MUSTERIBIRIMFIYAT"), QStringLiteral("CEVIRMENBIRIMFIYAT"),
                                  QStringLiteral("KDVORANI"),          QStringLiteral("CEVKAREKTERSAYISI"),
                                  QStringLiteral("KARAKTERSAYISI"),    QStringLiteral("GELENKAREKTERSAYISI")};

/// The list's columns in the order the office reads them; the others follow.
const QStringList kListOrder = {"KAYITNO",
                                "DOSYANO",
                                "ALIMTARIHI",
                                "REFERANSNO",
                                "MUSTERICARIUNVAN",
                                "MUSTERIGENELTOPLAM",
                                "TESLIMTARIHI",
                                "CEVIRMENCARIUNVAN",
                                "CEVIRMENTUTARI",
                                "SONUC",
                                "TESLIM",
                                "MIZANPAJ",
                                "MODEMESIYAPILDIMI",
                                "DURUM",
                                "ORJINALDIL",
                                "CEVRILECEKDIL",
                                "GELENSAYFASAYISI",
                                "KARAKTERSAYISI",
                                "CIKANSAYFASAYISI",
                                "TERCUMEGRUBU",
                                "ISTANIMI"};

/// The card columns the pickers hand over.
const QStringList kCardColumns = {"FIRMA_ADI", "CARIKOD",  "ADRES",    "ILCE",           "IL",
                                  "V_DAIRESI", "V_NO",     "TEL1",     "CEP_TEL",        "ILGILI",
                                  "E_MAIL",    "KDVORANI", "YETKILI1", "HESAPPARABIRIMI"};

// Brings a plain date and a date with a time to one type, a plain date becoming midnight of that
// day, so that callers can take either part. A null value gives an invalid result, and fill and
// readControls test for that instead of testing the variant.
QDateTime dateOf(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
    return v.toDateTime();
}

// Reads a line edit or a combo box alike. Another kind of widget, or a null pointer from a column
// that has no box, gives an empty string, because qobject_cast answers null in both cases.
QString textOfTranslation(QWidget* box)
{
    if (auto* e = qobject_cast<QLineEdit*>(box)) return e->text();
    if (auto* c = qobject_cast<QComboBox*>(box)) return c->currentText();
    return {};
}

// The counterpart of textOfTranslation. Setting a line edit's text emits textChanged but neither
// textEdited nor editingFinished, so filling a priced box doesn't by itself start a calculation,
// while the second VAT box on the invoice page still follows the first.
void setTextOfTranslation(QWidget* box, const QString& text)
{
    if (auto* e = qobject_cast<QLineEdit*>(box)) e->setText(text);
    if (auto* c = qobject_cast<QComboBox*>(box)) c->setCurrentText(text);
}

/// The column whose day a time of day belongs to.
QString dayColumnOf(const QString& timeColumn)
{
    return timeColumn == QLatin1String("ALIMSAATI") ? QStringLiteral("ALIMTARIHI") : QStringLiteral("TESLIMTARIHI");
}

}  // namespace

// The constructor calls this while initialising its base class, before the members of the window
// exist, so it must depend on nothing that belongs to an instance.
shell::ModuleWindowDefinition Tfrm_tercume::windowDefinition()
{
    shell::ModuleWindowDefinition d;
    d.moduleKey = QStringLiteral("tercume");
    d.windowKey = QStringLiteral("tercume");
    d.caption = kTitle;
    d.gridLayoutFile = QStringLiteral("TERCUMETABLOAYAR.ini");
    d.gridLayoutNeedsFullRights = true;
    d.shared = {shell::shared::reporting().inMenu(QStringLiteral("Raporlar")).withKey({}).withRight(shell::kNoRight)};
    // Positions count from 1 throughout, so 11 is "Klasor Yolu", a folder path, which is the
    // eleventh entry of the list below.
    d.longParameterPositions = {11};
    const auto p = [](const char* label, const char* value) {
        return shell::ParameterDef{QString::fromUtf8(label), QString::fromUtf8(value), {}};
    };
    // The order is part of the contract, because settings and loadData read these by position and
    // not by label. Positions 21 to 28 hide the status tabs, 29 the reports, 30 to 32 three of the
    // pages, and 35 sets the withholding check box. An entry put in the middle would shift the
    // meaning of those after it, so a new one belongs at the end.
    d.parameters = {p("parabirimi", "TL"),
                    p("Kelime Sayısı", "180"),
                    p("Oto. Müşteri Türü", "KARAKTER"),
                    p("Oto. Çevimen Türü", "KARAKTER"),
                    p("Arama Alanı", "MUSTERICARIUNVAN"),
                    p("Oto. Terüman Grubu", ""),
                    p("Oto. Kaynak Dil", ""),
                    p("Oto. Çevrilecek Dil", ""),
                    p("Kdv Oranı", "18"),
                    p("Klasor Oluştur", "H"),
                    p("Klasor Yolu", "Acıklamaya Yazın"),
                    p("Klasoru Cari Koddan Oluştur", "H"),
                    p("Klasorunu Dosya Nodan Oluştur", "H"),
                    p("Oto. Teklif Formu Oluştur", "H"),
                    p("Oto. İş Emri Oluştur", "H"),
                    p("DosyaNoyu Cari Koddan Oluştur", "H"),
                    p("DosyaNoya Tarih ekle", "H"),
                    p("DosyaNoyu Sırf Tarihten Oluştur", "H"),
                    p("Müşteriden Sonra Cevirmen Ara", "H"),
                    p("Oto.Klasor Oluştur", "H"),
                    p("Bekleyen Sekmesi Kapa", "H"),
                    p("Tercümandaki Sekmesi Kapa", "H"),
                    p("Biten İş Sekmesi Kapa", "H"),
                    p("Sayfa Düz. Sekmesi Kapa", "H"),
                    p("Teslim Sekmesi Kapa", "H"),
                    p("Ödenmemiş Sekmesi Kapa", "H"),
                    p("Acık İş Sekmesi Kapa", "H"),
                    p("Kapanmış İş Sekmesi Kapa", "H"),
                    p("Raporlar Sekmesi Kapa", "H"),
                    p("Hesap Mak Sekmesi Kapa", "E"),
                    p("Değerlendirme Sekmesi Kapa", "H"),
                    p("Dosya Yön Sekmesi Kapa", "H"),
                    p("Müşteri-Tercüman Ödemesi CH İşle", "H"),
                    p("Stopaj Oranı", "0"),
                    p("Stopajdan G.Toplam işareti", "H")};
    // An empty value means its seeded one only for the page size, the price
    // bases, the currency and the VAT rate; every other switch stays off.
    for (int position = 1; position <= d.parameters.size(); ++position)
        if (!QList<int>{1, 2, 3, 4, 9}.contains(position)) d.emptyValues.insert(position, QString());
    return d;
}

// The build steps depend on one another. The general tab comes first because buildOtherTabs looks
// up its KDVORANI box, and the pages must exist before they are given the panel's palette. The
// signals are connected last, since their handlers reach into boxes, pages and buttons made by the
// builders.
Tfrm_tercume::Tfrm_tercume(shell::Session& session, Messages& messages, shell::TranslationJobRequest request,
                           QWidget* parent)
    : RecordWindow(session, messages, windowDefinition(), parent), m_session(session), m_request(request)
{
    setObjectName(QStringLiteral("Tfrm_tercume"));
    setDoneMessages(DoneMessages::StatusBar);
    resize(1260, 860);
    tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabs"));
    // The tab widget takes the panel's place in the base window's layout, and only then does the
    // panel become its first page. addTab gives the panel a new parent, so in the opposite order
    // parentWidget() would no longer lead to the layout that has to be changed.
    panel->parentWidget()->layout()->replaceWidget(panel, tabs);
    tabs->addTab(panel, QStringLiteral("Genel Bilgiler"));
    buildGeneralTab();
    buildOtherTabs();
    buildCommands();
    // A locked job stays readable on every tab, as on the first.
    for (QWidget* page : {pnl_ek, pnl_fatura, pnl_dosya, pnl_degerlendirme}) page->setPalette(panel->palette());

    lbl_toplam = new QLabel(this);
    lbl_toplam->setObjectName(QStringLiteral("lbl_toplam"));
    static_cast<QVBoxLayout*>(layout())->insertWidget(bodyPosition(), lbl_toplam);
    buildLists();

    for (const QString& column : kPricedBoxes)
        if (auto* e = qobject_cast<QLineEdit*>(m_editors.value(column)))
            connect(e, &QLineEdit::editingFinished, this, [this] {
                // editingFinished comes with Enter and also when the box loses the focus. Nothing
                // is priced while fill is writing the boxes, while the job is locked, or when the
                // focus went to another window, since in that last case the user has not moved on
                // within the job.
                if (!m_filling && !isRecordLocked() && !focusWentToAnotherWindow(this)) FiyatHesaplaClick();
            });
    // A customer total typed by hand may give the unit price anew.
    if (auto* total = qobject_cast<QLineEdit*>(m_editors.value(QStringLiteral("MUSTERIGENELTOPLAM"))))
        connect(total, &QLineEdit::editingFinished, this, [this] {
            // The same three exceptions as for the priced boxes. Here they also keep the question
            // from appearing merely because the user switched to another window.
            if (m_filling || isRecordLocked() || focusWentToAnotherWindow(this)) return;
            // The explicit this-> is needed: inside the constructor the plain name means the
            // parameter, which hides the member function and is not captured by the lambda.
            if (this->messages().question(TranslationInvoicing::kRepriceQuestion)) BirimFiyatDuzenleClick();
        });
    // rowChanged ignores the signal while a job is being edited, so this connection can stay in
    // place through the whole edit. followLock, connected next, handles the pages and buttons that
    // change with the lock.
    connect(&dataset(), &Dataset::currentRowChanged, this, [this] { rowChanged(); });
    connect(&frame(), &shell::RecordFrame::lockChanged, this, [this](bool locked) { followLock(locked); });
}

Tfrm_tercume::~Tfrm_tercume() = default;

// Makes a text box for a column, shapes it by its Kind and registers it for fill and readControls.
// With a form it also adds the labelled row; with a null form the box is only created, and the
// caller must place it, as the picker rows, the date and time rows and the rate and amount pairs
// do.
QLineEdit* Tfrm_tercume::line(QWidget* parent, QFormLayout* form, const char* column, const QString& label, Kind kind)
{
    auto* e = new QLineEdit(parent);
    const QString key = QString::fromLatin1(column);
    e->setObjectName(key);
    // The column's width in the table limits what can be typed. A column the table description
    // doesn't know, or one with no positive width, is left unlimited.
    if (const columns::TableColumn* c = TranslationJobs::records().column(key); c && c->width > 0)
        e->setMaxLength(c->width);
    if (kind == Kind::Date) makeTypedBox(e);
    if (kind == Kind::Time) makeTypedBox(e, TypedBox::Time);
    // An elapsed time is worked out from the stored value when the job is filled in. The box can't
    // be typed into, and readControls passes over this Kind as well.
    if (kind == Kind::Days) e->setReadOnly(true);
    if (kind == Kind::Amount || kind == Kind::Count) e->setAlignment(Qt::AlignRight);
    // The pattern is chosen from the column and the Kind, exactly as in fill and arrangeList, so a
    // figure looks the same while typed, when filled in and in the list.
    if (kind == Kind::Amount || kind == Kind::Count)
        shell::showTypedFigures(e, displayformat::numberBoxPattern(key, kind == Kind::Amount));
    // One column has one registered box. A second insert under the same name would replace the
    // first in the table, and the first would then be neither filled nor read. That is why the
    // second VAT rate box is built by hand and not through this function.
    m_editors.insert(key, e);
    m_kinds.insert(key, kind);
    if (form) form->addRow(label, e);
    return e;
}

// Works like line, for a choice. A typed box accepts texts outside its list, while the others hold
// only what the list offers. The Kind matters for currencies, whose shown name differs from the
// stored value.
QComboBox* Tfrm_tercume::combo(QWidget* parent, QFormLayout* form, const char* column, const QString& label,
                               const QStringList& items, bool typed, Kind kind)
{
    auto* c = new QComboBox(parent);
    const QString key = QString::fromLatin1(column);
    c->setObjectName(key);
    c->setEditable(typed);
    c->addItems(items);
    // Adding items to an empty combo box selects the first of them. Clearing the selection keeps a
    // new box blank, so it doesn't suggest an answer before the first job is filled in.
    c->setCurrentIndex(-1);
    // The inner line edit exists only after setEditable(true). For a box that can't be typed into,
    // lineEdit() is null, so the width limit has to stay under this test.
    if (typed)
        if (const columns::TableColumn* col = TranslationJobs::records().column(key); col && col->width > 0)
            c->lineEdit()->setMaxLength(col->width);
    m_editors.insert(key, c);
    m_kinds.insert(key, kind);
    form->addRow(label, c);
    return c;
}

// Puts two boxes under one label, the amount taking the width that is left. Both boxes must have
// been made with a null form, otherwise they would already sit in a row of their own.
void Tfrm_tercume::pair(QFormLayout* form, const QString& label, QWidget* rate, QWidget* amount)
{
    auto* row = new QHBoxLayout;
    row->addWidget(rate);
    row->addWidget(amount, 1);
    form->addRow(label, row);
}

QComboBox* Tfrm_tercume::yesNo(QWidget* parent, QFormLayout* form, const char* column, const QString& label)
{
    return combo(parent, form, column, label, kYesNoTranslation, false);
}

// Builds the first tab as three columns of group boxes. The groups are kept in members because
// applyRights shows and hides them whole, so a box's group decides which right governs it on this
// tab.
void Tfrm_tercume::buildGeneralTab()
{
    auto* columnsRow = new QHBoxLayout(panel);
    const auto group = [&](QVBoxLayout* into, QGroupBox*& box, const char* name, const QString& title) {
        box = new QGroupBox(title, panel);
        box->setObjectName(QString::fromLatin1(name));
        into->addWidget(box);
        auto* form = new QFormLayout(box);
        form->setContentsMargins(6, 4, 6, 4);
        form->setVerticalSpacing(3);
        return form;
    };
    // The code box is read-only because a code is meant to arrive together with the name and the
    // other details of the chosen card. Typing over the code alone would leave it beside another
    // card's details.
    const auto pickerRow = [&](QFormLayout* form, const char* column, const QString& label, QPushButton*& button,
                               const char* buttonName, const QString& hint) {
        QLineEdit* e = line(panel, nullptr, column, label);
        e->setReadOnly(true);
        button = new QPushButton(QStringLiteral("..."), panel);
        button->setObjectName(QString::fromLatin1(buttonName));
        button->setToolTip(hint);
        // Where the window is a dialog, Qt would let Enter in a text box press an auto-default
        // button. Switched off, Enter can end the editing of a box without opening the picker.
        button->setAutoDefault(false);
        button->setMaximumWidth(32);
        auto* row = new QHBoxLayout;
        row->addWidget(e, 1);
        row->addWidget(button);
        form->addRow(label, row);
    };

    auto* left = new QVBoxLayout;
    QFormLayout* f = group(left, grp_musteri, "grp_musteri", QStringLiteral("  Müşteri Bilgisi  "));
    pickerRow(f, "MUSTERICARIKOD", QStringLiteral("Cari Kodu"), btn_musteriara, "btn_musteriara",
              QStringLiteral("Müşteri Carı Kart Arama"));
    line(panel, f, "MUSTERICARIUNVAN", QStringLiteral("Cari Ünvan"))->setReadOnly(true);
    line(panel, f, "MUSTERICARIADRES", QStringLiteral("Cari Adres"));
    line(panel, f, "MUSTERITEL", QStringLiteral("Tel"));
    line(panel, f, "MUSTERIEMAIL", QStringLiteral("E-Mail"));
    line(panel, f, "FIRMAYETKILISI", QStringLiteral("Yetkili"));
    f = group(left, grp_musteritutar, "grp_musteritutar", QString());
    line(panel, f, "MUSTERIGENELTOPLAM", QStringLiteral("Müşteri Tutarı"), Kind::Amount);
    line(panel, f, "MUSTERIBIRIMFIYAT", QStringLiteral("M.Birim Fiyat"), Kind::Amount);
    btn_fiyathesapla = new QPushButton(QStringLiteral("Fiyat Hesapla"), panel);
    btn_fiyathesapla->setObjectName(QStringLiteral("btn_fiyathesapla"));
    btn_fiyathesapla->setAutoDefault(false);
    f->addRow(QString(), btn_fiyathesapla);
    f = group(left, grp_temsilci, "grp_temsilci", QString());
    // Created with an empty list. Its choices come from a text file when loadData applies the pick
    // lists, as do those of the group box further on and of the special code on the next tab.
    combo(panel, f, "MUSTERITEMSILCISI", QStringLiteral("Satış Temsilcisi"), {});
    combo(panel, f, "SONUC", QStringLiteral("Tercüme Sonucu"), TranslationJobs::states());
    left->addStretch(1);

    auto* middle = new QVBoxLayout;
    f = group(middle, grp_is, "grp_is", QStringLiteral("  İş Bilgisi "));
    combo(panel, f, "TERCUMEGRUBU", QStringLiteral("Tercüme Grubu"), {});
    combo(panel, f, "ORJINALDIL", QStringLiteral("Kaynak Dil"), TranslationJobs::languages());
    combo(panel, f, "CEVRILECEKDIL", QStringLiteral("Çevrilecek Dil"), TranslationJobs::languages());
    line(panel, f, "ISTANIMI", QStringLiteral("İşin Adı"));
    line(panel, f, "GELENKAREKTERSAYISI", QStringLiteral("Gelen K.Sayısı"), Kind::Count);
    line(panel, f, "GELENSAYFASAYISI", QStringLiteral("G.Sayfa Sayısı"), Kind::Count);
    line(panel, f, "KARAKTERSAYISI", QStringLiteral("Çıkan K.Sayısı"), Kind::Count);
    line(panel, f, "CIKANSAYFASAYISI", QStringLiteral("Ç.Sayfa Sayısı"), Kind::Count);
    line(panel, f, "KDVORANI", QStringLiteral("Kdv %"), Kind::Count);
    line(panel, f, "CEVKAREKTERSAYISI", QStringLiteral("Tercüman K. Sayısı"), Kind::Count);
    line(panel, f, "ACIKLAMA", QStringLiteral("Acıklama"));
    // The two price bases can't be typed freely, unlike the languages and the group above, so
    // their text is one of the fixed bases or blank.
    combo(panel, f, "MUSTERIFIYATTURU", QStringLiteral("Müş.F.Türü"), TranslationJobs::priceBases(), false);
    combo(panel, f, "CEVIRMENFIYATTURU", QStringLiteral("Çev.F.Türü"), TranslationJobs::priceBases(), false);
    middle->addStretch(1);

    auto* right = new QVBoxLayout;
    f = group(right, grp_tercuman, "grp_tercuman", QStringLiteral("  Tercüman Bilgisi  "));
    pickerRow(f, "CEVIRMENCARIKOD", QStringLiteral("Tercüman Kodu"), btn_tercumanara, "btn_tercumanara",
              QStringLiteral("Tercüman Kart Arama"));
    line(panel, f, "CEVIRMENCARIUNVAN", QStringLiteral("Tercüman Adı"))->setReadOnly(true);
    line(panel, f, "CEVIRMENTEL", QStringLiteral("Tel"));
    line(panel, f, "CEVIRMENEMAIL", QStringLiteral("E-Mail"));
    f = group(right, grp_tercumantutar, "grp_tercumantutar", QString());
    line(panel, f, "CEVIRMENTUTARI", QStringLiteral("Tercüman Tutarı"), Kind::Amount);
    line(panel, f, "CEVIRMENBIRIMFIYAT", QStringLiteral("T.Birim Fiyat"), Kind::Amount);
    f = group(right, grp_tarih, "grp_tarih", QString());
    // The lambda captures the form variable by reference and adds its row to whichever group that
    // variable names at the time of the call. The two calls must therefore stay after the date
    // group is made and before the variable is pointed elsewhere.
    const auto dateAndTime = [&](const char* date, const char* time, const QString& label) {
        QLineEdit* d = line(panel, nullptr, date, label, Kind::Date);
        QLineEdit* t = line(panel, nullptr, time, label, Kind::Time);
        t->setMaximumWidth(60);
        auto* row = new QHBoxLayout;
        row->addWidget(d, 1);
        row->addWidget(t);
        f->addRow(label, row);
    };
    dateAndTime("ALIMTARIHI", "ALIMSAATI", QStringLiteral("Alım Tarihi"));
    dateAndTime("TESLIMTARIHI", "TESLIMSAATI", QStringLiteral("Teslim Tarihi"));
    line(panel, f, "GECENSURE", QStringLiteral("Teslim Süresi"), Kind::Days);
    line(panel, f, "TAHMINITESLIMGUNU", QStringLiteral("Tahmini T.Günü"), Kind::Date);
    line(panel, f, "DOSYANO", QStringLiteral("Dosya No"));
    line(panel, f, "KAYITTARIHI", QStringLiteral("Kayıt Tarihi"), Kind::Date);
    // The box is made without a row first, because besideBox receives only the column's name and
    // has to find a box already registered under it. The same order holds for the invoice, the
    // stock and the two file boxes.
    line(panel, nullptr, "TEKLIFNO", QStringLiteral("Teklif No"));
    btn_teklifara = besideBox(f, "TEKLIFNO", QStringLiteral("Teklif No"), "btn_teklifara", QStringLiteral("..."),
                              QStringLiteral("Teklif Arama"));
    line(panel, f, "REFERANSNO", QStringLiteral("Referans No"));
    right->addStretch(1);

    columnsRow->addLayout(left, 1);
    columnsRow->addLayout(middle, 1);
    columnsRow->addLayout(right, 1);
    connect(btn_musteriara, &QPushButton::clicked, this, [this] { MusteriAraClick(); });
    connect(btn_fiyathesapla, &QPushButton::clicked, this, [this] { FiyatHesaplaClick(); });
    connect(btn_tercumanara, &QPushButton::clicked, this, [this] { TercumanAraClick(); });
}

// Adds the remaining pages. Each column on them goes through line, combo or yesNo, so a new box
// needs no further code in fill or readControls. It must come after buildGeneralTab, because the
// VAT rate box made there is tied to a second one here.
void Tfrm_tercume::buildOtherTabs()
{
    const auto page = [this](QWidget*& p, const char* name, const QString& title) {
        p = new QWidget(tabs);
        p->setObjectName(QString::fromLatin1(name));
        tabs->addTab(p, title);
        return new QHBoxLayout(p);
    };
    // Makes one column of a page. Given a box pointer, it builds a titled group and hands it back
    // so that it can be addressed later, as applyRights does with the intermediary's group;
    // otherwise the column is a plain holder. Stretch 1 shares the width evenly, and the top
    // alignment keeps short columns from spreading over the height.
    const auto form = [](QWidget* parent, QBoxLayout* into, QGroupBox** box = nullptr, const char* name = nullptr,
                         const QString& title = {}) {
        QWidget* holder = parent;
        if (box) {
            *box = new QGroupBox(title, parent);
            (*box)->setObjectName(QString::fromLatin1(name));
            holder = *box;
        } else {
            holder = new QWidget(parent);
        }
        into->addWidget(holder, 1, Qt::AlignTop);
        auto* f = new QFormLayout(holder);
        f->setVerticalSpacing(3);
        return f;
    };

    QHBoxLayout* row = page(pnl_ek, "pnl_ek", QStringLiteral("Ek Bilgiler"));
    QFormLayout* f = form(pnl_ek, row);
    line(pnl_ek, f, "GENELACIKLAMA", QStringLiteral("Genel Açıklama"));
    combo(pnl_ek, f, "OZELKOD", QStringLiteral("Özel Kod"), {});
    combo(pnl_ek, f, "CEVRILECEKDIL2", QStringLiteral("2.Çevrilecek Dil"), TranslationJobs::languages());
    f = form(pnl_ek, row, &grp_araci, "grp_araci", QStringLiteral("Ek Cari"));
    combo(pnl_ek, f, "ARACITURU", QStringLiteral("Ek Cari Türü"), TranslationJobs::intermediaryKinds());
    {
        QLineEdit* code = line(pnl_ek, nullptr, "ARACICARIKOD", QStringLiteral("C.Kod"));
        code->setReadOnly(true);
        btn_araciara = new QPushButton(QStringLiteral("..."), pnl_ek);
        btn_araciara->setObjectName(QStringLiteral("btn_araciara"));
        btn_araciara->setToolTip(QStringLiteral("Aracı Carı Kart Arama"));
        btn_araciara->setAutoDefault(false);
        btn_araciara->setMaximumWidth(32);
        auto* r = new QHBoxLayout;
        r->addWidget(code, 1);
        r->addWidget(btn_araciara);
        f->addRow(QStringLiteral("C.Kod"), r);
        connect(btn_araciara, &QPushButton::clicked, this, [this] { AraciAraClick(); });
    }
    line(pnl_ek, f, "ARACICARIUNVAN", QStringLiteral("C.Ünvan"));
    line(pnl_ek, f, "ARACITEL", QStringLiteral("Tel"));
    line(pnl_ek, f, "ARACITUTARI", QStringLiteral("Aracı Tutarı"), Kind::Amount);
    line(pnl_ek, f, "ARACIBIRIMFIYAT", QStringLiteral("A.Birim Fiyat"), Kind::Amount);
    yesNo(pnl_ek, f, "ARACICH", QStringLiteral("Aracı Tutarı C.H Olarak İşlesin mi ?"));
    f = form(pnl_ek, row, &grp_noter, "grp_noter", QStringLiteral("Noter"));
    line(pnl_ek, f, "NOTERADI", QStringLiteral("Noter Adı"));
    line(pnl_ek, f, "YEVMIYENO", QStringLiteral("Yevmiye No"));
    line(pnl_ek, f, "MAKBUZNO", QStringLiteral("Makbuz No"));
    line(pnl_ek, f, "MAKBUZTARIHI", QStringLiteral("Makbuz Tarihi"), Kind::Date);
    line(pnl_ek, f, "MAKBUZTUTARI", QStringLiteral("Makbuz Tutarı"), Kind::Amount);
    line(pnl_ek, f, "NUSHASAYISI", QStringLiteral("Nusha Sayısı"), Kind::Count);

    row = page(pnl_fatura, "pnl_fatura", QStringLiteral("Fatura Bilgileri"));
    f = form(pnl_fatura, row);
    line(pnl_fatura, f, "FATURATARIHI", QStringLiteral("Fatura Tarihi"), Kind::Date);
    // The invoice and the stock are looked up by the buttons beside their boxes.
    line(pnl_fatura, nullptr, "FATURANO", QStringLiteral("Fatura No"));
    btn_faturaara = besideBox(f, "FATURANO", QStringLiteral("Fatura No"), "btn_faturaara", QStringLiteral("..."),
                              QStringLiteral("Fatura Ara-Bul"));
    line(pnl_fatura, f, "MUSTERIVDAIRESI", QStringLiteral("V.Dairesi"));
    line(pnl_fatura, f, "MUSTERIVERGINO", QStringLiteral("V.No"));
    line(pnl_fatura, nullptr, "STOKKODU", QStringLiteral("Stok Kodu"))->setReadOnly(true);
    btn_stokara = besideBox(f, "STOKKODU", QStringLiteral("Stok Kodu"), "btn_stokara", QStringLiteral("..."),
                            QStringLiteral("Stok Kart Arama"));
    line(pnl_fatura, f, "STOKADI", QStringLiteral("Stok Adı"));
    line(pnl_fatura, f, "MUSTERITUTARI", QStringLiteral("Fatura Tutarı"), Kind::Amount);
    // "Kdv % -Tutarı": the job's VAT rate, the same as on "Genel Bilgiler", beside the VAT amount.
    edt_kdvorani2 = new QLineEdit(pnl_fatura);
    edt_kdvorani2->setObjectName(QStringLiteral("edt_kdvorani2"));
    edt_kdvorani2->setAlignment(Qt::AlignRight);
    edt_kdvorani2->setMaximumWidth(60);
    if (auto* rate = qobject_cast<QLineEdit*>(m_editors.value(QStringLiteral("KDVORANI")))) {
        // textChanged also reports texts set by code, so filling KDVORANI carries over to this
        // box. The way back uses textEdited, which only typing causes, and the comparison saves a
        // needless second write, so the two can't chase each other. Only KDVORANI is registered,
        // which leaves readControls a single source for the rate.
        connect(rate, &QLineEdit::textChanged, edt_kdvorani2, [this](const QString& text) {
            if (edt_kdvorani2->text() != text) edt_kdvorani2->setText(text);
        });
        connect(edt_kdvorani2, &QLineEdit::textEdited, rate, &QLineEdit::setText);
        // Typing here reaches KDVORANI through setText, which causes no editingFinished there.
        // Without this connection a rate changed on the invoice page would not price the job
        // again.
        connect(edt_kdvorani2, &QLineEdit::editingFinished, this, [this] {
            if (!m_filling && !isRecordLocked() && !focusWentToAnotherWindow(this)) FiyatHesaplaClick();
        });
    }
    pair(f, QStringLiteral("Kdv % -Tutarı"), edt_kdvorani2,
         line(pnl_fatura, nullptr, "MUSTERIKDVTUTARI", QStringLiteral("Kdv % -Tutarı"), Kind::Amount));
    line(pnl_fatura, f, "VADETARIHI", QStringLiteral("Vade Tarihi"), Kind::Date);
    combo(pnl_fatura, f, "ODEMESEKLI", QStringLiteral("Ödeme Şekli"), TranslationJobs::paymentMeans());
    f = form(pnl_fatura, row);
    QLineEdit* withholding = line(pnl_fatura, nullptr, "STOPAJORANI", QStringLiteral("Stopaj % -Tutarı"), Kind::Count);
    withholding->setMaximumWidth(60);
    pair(f, QStringLiteral("Stopaj % -Tutarı"), withholding,
         line(pnl_fatura, nullptr, "STOPAJTUTARI", QStringLiteral("Stopaj % -Tutarı"), Kind::Amount));
    line(pnl_fatura, f, "STOPAJBURUTU", QStringLiteral("Stopaj Bürüt"), Kind::Amount);
    // Not registered as an editor: fill and readControls pass over it. It holds no column of the
    // job, and loadData sets its starting state from parameter 35.
    chk_stopaj = new QCheckBox(QStringLiteral("Stopaja Göre Genel Toplam Oluştur"), pnl_fatura);
    chk_stopaj->setObjectName(QStringLiteral("chk_stopaj"));
    f->addRow(QString(), chk_stopaj);
    line(pnl_fatura, f, "KARTUTARI", QStringLiteral("Karlılık"), Kind::Amount);
    line(pnl_fatura, f, "TERCUMANKDV", QStringLiteral("Terc.Kdv%"), Kind::Amount);
    // The box shows a currency's name while the record keeps a letter. Kind::Currency makes fill
    // translate the stored value to the name and readControls translate the name back, so the two
    // directions have to agree on the names in this list.
    combo(pnl_fatura, f, "MPARABIRIMI", QStringLiteral("Müş.Para Birimi"), TranslationJobs::currencies(), false,
          Kind::Currency);
    combo(pnl_fatura, f, "TPARABIRIMI", QStringLiteral("Terc.Para Birimi"), TranslationJobs::currencies(), false,
          Kind::Currency);
    line(pnl_fatura, f, "ALINANAVANS", QStringLiteral("Alınan Avans Tutarı"), Kind::Amount);
    line(pnl_fatura, f, "VERILENAVANS", QStringLiteral("Verilen Avans Tutarı"), Kind::Amount);
    f = form(pnl_fatura, row);
    yesNo(pnl_fatura, f, "MODEMESIYAPILDIMI", QStringLiteral("Müşteri Ödemesini Yaptı mı?"));
    yesNo(pnl_fatura, f, "CODEMESIYAPILDIMI", QStringLiteral("Çevirmene Ödeme Yaptı mı?"));
    yesNo(pnl_fatura, f, "MUSTERICH", QStringLiteral("Müşteri Tutarı C.H Olarak İşlesin mi ?"));
    yesNo(pnl_fatura, f, "TERCUMANCH", QStringLiteral("Tercüman Tutarı C.H Olarak İşlesin mi ?"));
    yesNo(pnl_fatura, f, "CARIYEISLESINMI", QStringLiteral("Tutarlar Cariye İşlesin mi ?"));
    yesNo(pnl_fatura, f, "FATURASIKESILDIMI", QStringLiteral("Faturası Kesildimi ?"));
    auto* note = new QLabel(
        QStringLiteral("Fatura Ara'dan Faturası secildiğinde yanlızca faturadan borclandıracaktır."), pnl_fatura);
    note->setWordWrap(true);
    f->addRow(note);
    // Holds the total in words. It is written by fill from the record and not from the boxes, so
    // it follows a typed amount only after the next fill.
    lbl_yazi = new QLabel(pnl_fatura);
    lbl_yazi->setObjectName(QStringLiteral("lbl_yazi"));
    lbl_yazi->setWordWrap(true);
    f->addRow(QStringLiteral("Yalnız"), lbl_yazi);

    row = page(pnl_dosya, "pnl_dosya", QStringLiteral("Dosya Bilgileri"));
    f = form(pnl_dosya, row);
    line(pnl_dosya, nullptr, "KAYNAKDOSYAYOLU", QStringLiteral("Kaynak Dosya"));
    btn_kaynakdosya = besideBox(f, "KAYNAKDOSYAYOLU", QStringLiteral("Kaynak Dosya"), "btn_kaynakdosya",
                                QStringLiteral("Dosya Ekle"), QStringLiteral("Gelen Dosyayı Ekle"));
    line(pnl_dosya, nullptr, "CIKANDOSYAYOLU", QStringLiteral("Çıkan Dosya"));
    btn_cikandosya = besideBox(f, "CIKANDOSYAYOLU", QStringLiteral("Çıkan Dosya"), "btn_cikandosya",
                               QStringLiteral("Dosya Ekle"), QStringLiteral("Çıkan Dosyayı Ekle"));
    btn_cevirmenmail = new QPushButton(QStringLiteral("Gelen dosyayı Çevirmene E-mail olarak Gönder"), pnl_dosya);
    btn_cevirmenmail->setObjectName(QStringLiteral("btn_cevirmenmail"));
    btn_musterimail = new QPushButton(QStringLiteral("Çıkan dosyayı Müşteriye E-mail olarak Gönder"), pnl_dosya);
    btn_musterimail->setObjectName(QStringLiteral("btn_musterimail"));
    btn_ftp = new QPushButton(QStringLiteral("Ftp Gönder"), pnl_dosya);
    btn_ftp->setObjectName(QStringLiteral("btn_ftp"));
    f->addRow(btn_ftp);
    connect(btn_ftp, &QPushButton::clicked, this, [this] { FtpGonderClick(); });
    f->addRow(btn_cevirmenmail);
    f->addRow(btn_musterimail);
    connect(btn_cevirmenmail, &QPushButton::clicked, this,
            [this] { sendMail(TranslationMails::Kind::WorkOrder, false); });
    connect(btn_musterimail, &QPushButton::clicked, this,
            [this] { sendMail(TranslationMails::Kind::Delivery, false); });
    f = form(pnl_dosya, row);
    yesNo(pnl_dosya, f, "MIZANPAJ", QStringLiteral("Sayfa Düzeni Yapıldı mı?"));
    line(pnl_dosya, f, "MIZANPAJIYAPAN", QStringLiteral("Sayfa Düzenini Yapan"));
    yesNo(pnl_dosya, f, "TESLIM", QStringLiteral("Teslim Edildi mı?"));
    line(pnl_dosya, f, "TESLIMEDEN", QStringLiteral("Teslim Eden"));
    line(pnl_dosya, f, "TESLIMALAN", QStringLiteral("Teslim Alan"));
    combo(pnl_dosya, f, "DURUM", QStringLiteral("Durum"), {QString(), QStringLiteral("A"), QStringLiteral("K")}, false);
    // An "E" saved here is what recordLocked looks for. It reads the value from the dataset, so
    // choosing it in the box has no effect on that answer until the job has been saved and the
    // list reopened.
    yesNo(pnl_dosya, f, "KILIT", QStringLiteral("Kilit"));

    row = page(pnl_degerlendirme, "pnl_degerlendirme", QStringLiteral("Değerlendirme"));
    f = form(pnl_degerlendirme, row);
    yesNo(pnl_degerlendirme, f, "ZAMANINDATESLIMMI", QStringLiteral("Zamanında İşi Teslim Etti mi?"));
    yesNo(pnl_degerlendirme, f, "ISDUZGUNMU", QStringLiteral("İşi Düzgün Teslim Etti mi ?"));
    yesNo(pnl_degerlendirme, f, "ILETISIMKURULUYORMU", QStringLiteral("İletişim Kuralabilindi mi ?"));
    line(pnl_degerlendirme, f, "DEGERLENDIRMENOTU", QStringLiteral("Değerledirme Acıklaması"));
    line(pnl_degerlendirme, f, "PERPUAN", QStringLiteral("Performans Puanı"), Kind::Amount);

    row = page(pnl_hesap, "pnl_hesap", QStringLiteral("Hesap Makinesi"));
    auto* calculator = new shell::Tfrm_hesapmakinesi(pnl_hesap);
    // A widget that carries a window flag stays a separate window even when it has a parent.
    // Qt::Widget takes the flag away, so the calculator is laid out inside the page.
    calculator->setWindowFlags(Qt::Widget);
    row->addWidget(calculator, 0, Qt::AlignLeft | Qt::AlignTop);
}

// Builds the command bar and the menus. Most buttons only forward to a method that checks for
// itself whether it may run, so a menu entry and a button for the same command, such as the price
// calculation, behave alike.
void Tfrm_tercume::buildCommands()
{
    // In a second line where the window is narrower than the bar (a 1280-pixel screen).
    auto* bar = new shell::CommandBar(this);
    // Stores the new button in the member and returns it as well, so one expression can create the
    // button and connect it.
    const auto button = [&](QPushButton*& b, const char* name, const QString& text, const QString& hint = {}) {
        return b = bar->add(name, text, hint);
    };
    connect(button(btn_kaydet, "btn_kaydet", QStringLiteral("Kaydet"), QStringLiteral("Kaydet F5")),
            &QPushButton::clicked, this, [this] { btn_kaydetClick(); });
    connect(button(btn_yeni, "btn_yeni", QStringLiteral("Yeni Kayit"), QStringLiteral("Yeni Kayıt F2")),
            &QPushButton::clicked, this, [this] { btn_yeniClick(); });
    connect(button(btn_degistir, "btn_degistir", QStringLiteral("Değiştir"), QStringLiteral("Değiştir F4")),
            &QPushButton::clicked, this, [this] { btn_degistirClick(); });
    connect(button(btn_iptal, "btn_iptal", QStringLiteral("İptal"), QStringLiteral("İptal F3")), &QPushButton::clicked,
            this, [this] { btn_iptalClick(); });
    connect(button(btn_sil, "btn_sil", QStringLiteral("Kayit Sil"), QStringLiteral("Sil Ctrl+Del")),
            &QPushButton::clicked, this, [this] { btn_silClick(); });
    // The step is a code shared with moveTo: -2 for the first job, -1 for the one before, 1 for
    // the next and 2 for the last.
    connect(button(btn_ilk, "btn_ilk", QStringLiteral("İlk")), &QPushButton::clicked, this, [this] { moveTo(-2); });
    connect(button(btn_geri, "btn_geri", QStringLiteral("Geri")), &QPushButton::clicked, this, [this] { moveTo(-1); });
    connect(button(btn_ileri, "btn_ileri", QStringLiteral("İleri")), &QPushButton::clicked, this,
            [this] { moveTo(1); });
    connect(button(btn_son, "btn_son", QStringLiteral("Son")), &QPushButton::clicked, this, [this] { moveTo(2); });
    connect(button(btn_bul, "btn_bul", QStringLiteral("Tercüme Kaydı Ara"), QStringLiteral("Kayıt Bul Ctrl+F")),
            &QPushButton::clicked, this, [this] { BulClick(); });
    linkWindow(
        button(btn_tercumanlar, "btn_tercumanlar", QStringLiteral("Tercüman"), QStringLiteral("Tercüman Bilgileri")),
        shell::TranslatorCardsRequest::kWindowClass,
        [] { return shell::WindowRequest(shell::TranslatorCardsRequest{}); });
    connect(button(btn_kopya, "btn_kopya", QStringLiteral("Kopyasını Oluştur")), &QPushButton::clicked, this,
            [this] { KopyasiniOlusturClick(); });
    linkWindow(button(btn_carikart, "btn_carikart", QStringLiteral("Cari Kartlar"),
                      QStringLiteral("Cari Kartlar- Yeni Cari Kart Açma- Düzenleme")),
               accounts::AccountCardsRequest::kWindowClass,
               [] { return shell::WindowRequest(accounts::AccountCardsRequest{}); });
    // Only the window class is given here, with no request to open. The ledger needs the account
    // of the current job, so the click goes to CariHareketClick, which builds the request at that
    // moment.
    linkWindow(button(btn_ch, "btn_ch", QStringLiteral("C.H"), QStringLiteral("Carı Hareketler")),
               accounts::LedgerWindowRequest::kWindowClass);
    connect(btn_ch, &QPushButton::clicked, this, [this] { CariHareketClick(); });
    connect(button(btn_mail, "btn_mail", QStringLiteral("Mail Gönder")), &QPushButton::clicked, this,
            [this] { sendMail(TranslationMails::Kind::Notice, false); });
    cmb_hizlimenu = addQuickMenuBox(bar);
    bar->addControl(cmb_hizlimenu);
    connect(button(btn_kapat, "btn_kapat", QStringLiteral("Kapat"), QStringLiteral("Kapat Ctrl+K")),
            &QPushButton::clicked, this, [this] { close(); });
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, bar);

    Islemler1 = new QMenu(QStringLiteral("İşlemler"), this);
    QMenu* lists = Islemler1->addMenu(QStringLiteral("Çoktan Secmelileri Düzenle"));
    for (const auto& [caption, file] :
         {std::pair{"Diller", "DILLER.txt"}, std::pair{"Tercüme Grubu", "TERCUMEGRUBU.txt"},
          std::pair{"Özel Kod", "TERCUMEOZELKOD.txt"}, std::pair{"Sonuc", "TERCUMESONUC.txt"}}) {
        // The file name is copied into a string of its own and captured by value, because the
        // action is triggered long after the loop and its variables are gone.
        const QString name = QString::fromLatin1(file);
        connect(lists->addAction(QString::fromUtf8(caption)), &QAction::triggered, this,
                [this, name] { shell::picklists::edit(m_session.ctx.programyolu, name, &shell::openDocument); });
    }
    shell::addWindowCommand(this, Islemler1, QStringLiteral("Fiyat Hesapla"), QKeySequence(),
                            [this] { FiyatHesaplaClick(); });
    shell::addWindowCommand(this, Islemler1, QStringLiteral("Kopyasını Oluştur"), QKeySequence(),
                            [this] { KopyasiniOlusturClick(); });
    // Each menu is inserted before another one: this one before the frame's Diger1, and the search
    // menu below before this one. The search menu therefore ends up to the left, and this
    // insertion has to come first because the other refers to it.
    menuBar->insertMenu(Diger1->menuAction(), Islemler1);
    // "Ara": the frame's search command finds a job; it and its button are live while the window is locked.
    QMenu* search = new QMenu(QStringLiteral("Ara"), this);
    Arama1->setText(QStringLiteral("Terüme Kayıt Bul"));
    takeCommand(Arama1, [this] { BulClick(); });
    menuBar->removeAction(Arama1);
    search->addAction(Arama1);
    menuBar->insertMenu(Islemler1->menuAction(), search);
    // The button mirrors the menu action instead of being switched in followLock, so the frame
    // remains the one place that decides when searching is possible. The changed signal reports
    // other properties too; copying the enabled state again is harmless.
    connect(Arama1, &QAction::changed, btn_bul, [this] { btn_bul->setEnabled(Arama1->isEnabled()); });
    lbl_kilit->setToolTip(QStringLiteral("Kilitli Tercümede  Değişiklik Yapmak İiçin Değiştir'e Basınız."));
    buildJobCommands();
    buildLookups();
}

// Lists the parameters in the order of windowDefinition. Positions start at 1 and the list at 0,
// so position 2 lands at index 1. The values are collected again on each call and nothing is kept
// here.
TranslationSettings Tfrm_tercume::settings() const
{
    QStringList values;
    for (int position = 1; position <= definition().parameters.size(); ++position) values << parameter(position);
    return TranslationSettings::fromParameters(values);
}

// Makes a new TranslationJobs for each use, carrying the rights, the settings and the cash box as
// they are at that moment. Keeping one across calls would miss a cash box chosen in between, and
// saveRecord relies on that choice being picked up.
TranslationJobs Tfrm_tercume::book() const
{
    TranslationJobs jobs(m_session.db, m_session.ctx, rights(), settings());
    jobs.setCashBox(m_cashBox);
    return jobs;
}

// Prepares what depends on files, parameters and rights, and only then opens the list, so the
// first job appears in a window that is already arranged. A page hidden by its parameter keeps its
// boxes registered: they are still filled, and read back as unchanged.
void Tfrm_tercume::loadData()
{
    // A fixed title, whatever the company.
    setWindowTitle(kTitle);
    shell::picklists::apply(m_session.ctx.programyolu,
                            {{m_editors.value(QStringLiteral("ODEMESEKLI")), QStringLiteral("ODEMESEKLI.txt")},
                             {m_editors.value(QStringLiteral("MUSTERITEMSILCISI")), QStringLiteral("ILGILI.txt")},
                             {m_editors.value(QStringLiteral("ORJINALDIL")), QStringLiteral("DILLER.txt")},
                             {m_editors.value(QStringLiteral("CEVRILECEKDIL")), QStringLiteral("DILLER.txt")},
                             {m_editors.value(QStringLiteral("TERCUMEGRUBU")), QStringLiteral("TERCUMEGRUBU.txt")},
                             {m_editors.value(QStringLiteral("SONUC")), QStringLiteral("TERCUMESONUC.txt")},
                             {m_editors.value(QStringLiteral("OZELKOD")), QStringLiteral("TERCUMEOZELKOD.txt")}});
    // Parameters 30 to 32 hide the calculator, the evaluation and the files.
    for (const auto& [position, page] :
         {std::pair{30, pnl_hesap}, std::pair{31, pnl_degerlendirme}, std::pair{32, pnl_dosya}})
        tabs->setTabVisible(tabs->indexOf(page), parameter(position) != QLatin1String("E"));
    chk_stopaj->setChecked(parameter(35) == QLatin1String("E"));
    // Parameters 21 to 28 hide the status tabs, 29 the reports.
    const QList<StatusList>& statusLists = TranslationLists::statusLists();
    // Status list i belongs to tab i + 1, because tab 0 is none of the status lists and no
    // parameter here hides it. Each list names its own hiding parameter, so the order of the lists
    // must match the order of the tabs, while the parameter numbers may come in a different order.
    for (int i = 0; i < statusLists.size(); ++i)
        lists->setTabVisible(i + 1, parameter(statusLists.at(i).hidingParameter) != QLatin1String("E"));
    TercumeRaporlari1->setVisible(parameter(29) != QLatin1String("E"));
    applyRights();
    // The request may name a job to show. With a key of 0 openList skips the search and leaves the
    // list where it opened.
    openList(m_request.kayitno);
    setWindowState(windowState() | Qt::WindowMaximized);
}

// Hides whole groups by right. It changes only what is seen: the boxes of a hidden group are still
// filled, and as their texts stay as filled, readControls keeps the stored values, so saving
// without a right doesn't blank its columns.
void Tfrm_tercume::applyRights()
{
    const bool info = rights().has(Right::CARIBILGIGOR);
    const bool amounts = rights().has(Right::CARITUTARGOR);
    const bool translator = rights().has(Right::OZELYETKI3);
    grp_musteri->setVisible(info);
    grp_musteritutar->setVisible(amounts);
    grp_tercumantutar->setVisible(translator);
    // The intermediary's group goes only when all three rights are missing. A user who holds
    // CARITUTARGOR alone, for example, sees this group and the customer's amounts, but neither the
    // customer's details nor the translator's amounts.
    grp_araci->setVisible(info || amounts || translator);
}

QStringList Tfrm_tercume::hiddenListColumns() const
{
    const bool info = rights().has(Right::CARIBILGIGOR);
    const bool amounts = rights().has(Right::CARITUTARGOR);
    QStringList hidden;
    // The customer's amounts are listed only for a user with both rights. Someone with
    // CARITUTARGOR but not CARIBILGIGOR gets these five columns hidden here and the customer's
    // details hidden by the next test.
    if (!info || !amounts)
        hidden << QStringList{"MUSTERIBIRIMFIYAT", "MUSTERIGENELTOPLAM", "MUSTERITUTARI", "MUSTERIKDVTUTARI",
                              "ODEMESEKLI"};
    if (!info)
        hidden << QStringList{"MUSTERICARIKOD",  "MUSTERICARIUNVAN", "MUSTERITEL",
                              "MUSTERIVDAIRESI", "MUSTERIVERGINO",   "MUSTERICARIADRES"};
    if (!rights().has(Right::OZELYETKI3)) hidden << QStringList{"CEVIRMENBIRIMFIYAT", "CEVIRMENTUTARI"};
    return hidden;
}

// Gives the grid its captions, formats, column order and hidden columns. It works on the fields of
// the dataset just opened, so it must run after each opening, and it returns without doing
// anything when the opening left no dataset or no model.
void Tfrm_tercume::arrangeList()
{
    if (!dataset().isOpen()) return;
    DatasetModel* model = shell::datasetModelOf(grid);
    if (!model) return;
    model->setCaption(QStringLiteral("KAYITNO"), QStringLiteral("K.NO"));
    for (const columns::TableColumn& c : TranslationJobs::records().columns()) model->setCaption(c.name, c.caption);
    // The list shows amounts and counts as their boxes do.
    for (auto it = m_kinds.cbegin(); it != m_kinds.cend(); ++it) {
        // A registered box doesn't mean the list selects its column, so columns the statement
        // leaves out are passed over.
        if (!dataset().hasField(it.key())) continue;
        if (it.value() == Kind::Amount || it.value() == Kind::Count)
            dataset().setDisplayFormat(it.key(), displayformat::numberBoxPattern(it.key(), it.value() == Kind::Amount));
        if (it.value() == Kind::Days) dataset().setDisplayFormat(it.key(), displayformat::kElapsedDays);
    }
    // A reopened list starts from the table's order: the office's order and the hidden columns again.
    QHeaderView* header = grid->horizontalHeader();
    int place = 0;
    for (const QString& name : kListOrder) {
        // The logical index is the field's place in the dataset, and the visual index is where the
        // header shows it now. Each move shifts other sections, so the visual index is asked for
        // again every time. The place advances only for fields that exist: if DOSYANO were
        // missing, ALIMTARIHI would take place 1 directly after KAYITNO.
        const int logical = dataset().fieldIndex(name);
        if (logical < 0) continue;
        header->moveSection(header->visualIndex(logical), place++);
    }
    const QStringList hidden = hiddenListColumns();
    // Sets both states for each column, not only the hidden one, so a column hidden by an earlier
    // arrangement comes back when it is no longer in the list.
    for (int c = 0; c < dataset().fieldCount(); ++c)
        grid->setColumnHidden(c, hidden.contains(dataset().fieldInfo(c).name));
}

// Opens the list and goes to a job when a key is given. The arrangement and the totals come after
// the possible second opening, so they apply to the statement that is finally shown. A database
// error is reported here and doesn't reach the callers.
void Tfrm_tercume::openList(qint64 key)
{
    try {
        const TranslationJobs jobs = book();
        jobs.list().openIn(dataset());
        // A job the list does not hold (another user's, say) is shown alone.
        if (key > 0 && !dataset().locate(QStringLiteral("KAYITNO"), QVariant(key))) jobs.one(key).openIn(dataset());
        arrangeList();
        showTotals();
        // Called directly and not left to the dataset's signal, so the boxes are refreshed, or
        // emptied when there is no job, whether or not the opening changed the current row. It has
        // no effect while the lock is off.
        rowChanged();
    } catch (const DbError& e) {
        messages().error(e.message());
    }
}

// The sums come from a query of their own, not from the open dataset. When a job is opened alone
// because the list doesn't hold it, the line therefore still describes the list.
void Tfrm_tercume::showTotals()
{
    // Over every job the list selects, not only the rows fetched so far.
    const TranslationJobs::ListTotals t = book().totals();
    const auto amount = [](double v) { return displayformat::formatNumber(v, kAmountPattern); };
    const auto count = [](double v) { return displayformat::formatNumber(v, QStringLiteral("#,##0")); };
    // The count is put in first and takes %1. The four remaining texts then go in with one call
    // and fill %2 to %5 in that order, so their sequence has to match the wording.
    lbl_toplam->setText(QStringLiteral("Kayıt Sayısı: %1     M.TUTARI: %2     KARAKTER: %3     T.TUTAR: %4     "
                                       "G.S.SAYISI: %5")
                            .arg(t.count)
                            .arg(amount(t.customerTotal), count(t.characters), amount(t.fees), count(t.pagesIn)));
}

void Tfrm_tercume::rowChanged()
{
    // During an edit the boxes hold the only copy of what was typed, so a row change must not
    // refill them. afterCancel and openList count on the lock being on again when they come here.
    if (!isRecordLocked()) return;
    // With no current job an empty record is filled in, which clears the text boxes and sets the
    // key of m_row back to its default.
    fill(hasRecord() ? TranslationJobs::records().fromDataset(dataset()) : RecordValues{});
}

// Shows a record and makes it the base for the next readControls. A column missing from the record
// yields a null value, and so an empty text.
void Tfrm_tercume::fill(const RecordValues& row)
{
    // Tells the handlers of the priced boxes that the texts are changing by code. Anything that
    // leaves this function early has to set it back, or typing would no longer price the job.
    m_filling = true;
    m_row = row;
    m_shown.clear();
    for (auto it = m_editors.cbegin(); it != m_editors.cend(); ++it) {
        const QVariant v = row.values.value(it.key());
        QString text;
        switch (m_kinds.value(it.key())) {
            case Kind::Text:
                text = v.toString();
                break;
            case Kind::Amount:
            case Kind::Count:
                // By what the column holds: a rate with its places, a count whole.
                text = v.isNull() ? QString()
                                  : displayformat::formatNumber(v.toDouble(),
                                                                displayformat::numberBoxPattern(
                                                                    it.key(), m_kinds.value(it.key()) == Kind::Amount));
                break;
            case Kind::Date:
                text = dateOf(v).isValid() ? displayformat::formatDate(dateOf(v).date()) : QString();
                break;
            case Kind::Time:
                // Only the time of day is shown, since the day has a box of its own. A value of
                // 14:30 on some day appears as "14:30", and readControls puts the day back when
                // the time is changed.
                text = dateOf(v).isValid() ? dateOf(v).time().toString(QStringLiteral("HH:mm")) : QString();
                break;
            case Kind::Days: {
                const std::optional<qint64> days = TranslationJobs::elapsedDays(v);
                text = days ? QString::number(*days) : QString();
                break;
            }
            case Kind::Currency: {
                const QString name = TranslationPosting::currencyOf(v.toString());
                // A stored value that is no known currency is passed on as it stands and isn't
                // dropped.
                text = name.isEmpty() ? v.toString() : name;
                break;
            }
        }
        setTextOfTranslation(it.value(), text);
        // Remembers what the box really holds, not the text it was given. A line edit cuts a text
        // at its maximum length, and a fixed combo box ignores one it doesn't list. Comparing with
        // the given text would make readControls take such a difference for typing and overwrite
        // the stored value.
        m_shown.insert(it.key(), textOfTranslation(it.value()));
    }
    m_filling = false;
    // The total in words follows the job; an empty total leaves the text as it was.
    if (const std::optional<QString> words = TranslationInvoicing::amountInWords(row)) lbl_yazi->setText(*words);
}

// Builds the job from the last filled record and the boxes that were changed since. It works on a
// copy, so when an input is refused the caller gets nothing and m_row stays as it was; the caller
// must then stop and not go on with a half-read job. Columns without a box pass through unchanged.
std::optional<RecordValues> Tfrm_tercume::readControls()
{
    RecordValues r = m_row;
    // Dates first: a time of day belongs to the day its box shows.
    QList<QString> order = m_editors.keys();
    // Keys of a hash come in no fixed order, hence the sort; false sorts before true, so the times
    // end up last. Say the delivery is moved from the 3rd to the 5th and its time to 16:00: with
    // the date set first, the time is stored as 16:00 on the 5th. The other way round it would be
    // kept on the 3rd.
    std::stable_sort(order.begin(), order.end(), [this](const QString& a, const QString& b) {
        return (m_kinds.value(a) == Kind::Time) < (m_kinds.value(b) == Kind::Time);
    });
    for (const QString& column : order) {
        QWidget* box = m_editors.value(column);
        const QString text = textOfTranslation(box);
        // Skipping untouched boxes also preserves precision. A figure stored with more decimals
        // than its pattern shows would be rounded if its text were read back, just by opening the
        // job and saving it.
        if (text == m_shown.value(column)) continue;  // as filled: the stored value stands
        const QString typed = text.trimmed();
        auto* edit = qobject_cast<QLineEdit*>(box);
        switch (m_kinds.value(column)) {
            case Kind::Text:
                r.set(column, typed.isEmpty() ? QVariant() : QVariant(typed));
                break;
            case Kind::Amount:
            case Kind::Count: {
                const std::optional<double> n =
                    edit ? shell::typedinput::number(edit, messages()) : shell::typedinput::number(typed, messages());
                if (!n) return std::nullopt;
                r.set(column, *n);
                break;
            }
            case Kind::Date: {
                // There are three outcomes: no value means the input was refused and ends the
                // reading, an invalid date means the box was emptied and clears the column, and a
                // valid date is stored as midnight of that day.
                const std::optional<QDate> day =
                    edit ? shell::typedinput::date(edit, messages()) : shell::typedinput::date(typed, messages());
                if (!day) return std::nullopt;
                r.set(column, day->isValid() ? QVariant(QDateTime(*day, QTime(0, 0))) : QVariant());
                break;
            }
            case Kind::Time: {
                if (typed.isEmpty()) {
                    r.set(column, QVariant());
                    break;
                }
                // The hour may have one digit or two: "9:05" fits the first form, and the second
                // is tried when the first refuses. A text such as "1630" fits neither, so the user
                // is warned and put back in the box.
                QTime time = QTime::fromString(typed, QStringLiteral("H:mm"));
                if (!time.isValid()) time = QTime::fromString(typed, QStringLiteral("HH:mm"));
                if (!time.isValid()) {
                    messages().warning(displayformat::kInvalidDate);
                    box->setFocus();
                    return std::nullopt;
                }
                // The day is taken from the record being built, not from m_row, so a date changed
                // in the same edit already counts. If the job has no such date, today is used,
                // because the column stores a full date with its time.
                QDate day = dateOf(r.values.value(dayColumnOf(column))).date();
                if (!day.isValid()) day = QDate::currentDate();
                r.set(column, QDateTime(day, time));
                break;
            }
            case Kind::Days:
                break;
            case Kind::Currency:
                r.set(column, typed.isEmpty() ? QVariant() : QVariant(TranslationJobs::currencyLetter(typed)));
                break;
        }
    }
    return r;
}

// Ties each of the frame's commands to its right, with the text that names the right in the
// refusal. The switch has no default, so a compiler can point out a command added to the enum; one
// that slipped through would be refused by the last line.
bool Tfrm_tercume::mayRun(Command command)
{
    switch (command) {
        case Command::New:
            return frame().require(Right::YENIKAYIT, QStringLiteral(".(Yetki:YeniKayıt)"));
        case Command::Save:
            return frame().require(Right::KAYIT, QStringLiteral(".(Yetki:Kayıt)"));
        case Command::Change:
            return frame().require(Right::DEGISTIRME, QStringLiteral(".(Yetki.Değiştirme)"));
        case Command::Remove:
            return frame().require(Right::SILME);
    }
    return false;
}

// Fetches a key and shows a job with its starting values. If fetching the key fails, the error is
// reported and the boxes are left untouched. fill makes the new job m_row, which gives a later
// readControls the key and the defaults that have no box.
RecordOutcome Tfrm_tercume::newRecord()
{
    qint64 key = 0;
    if (!runReportingErrors(messages(), [&] { key = book().nextKey(); })) return RecordOutcome::nothing();
    fill(book().newJob(key));
    return RecordOutcome::ok();
}

// Once the base window has opened the new job, the result stays true whatever follows: a cancelled
// customer choice or a refused input leaves the user in that new job without a file number made
// here.
bool Tfrm_tercume::btn_yeniClick()
{
    if (!RecordWindow::btn_yeniClick()) return false;
    // The customer first; his code may make the file number.
    MusteriAraClick();
    // MusteriAraClick has filled the chosen card into the job, so the code is taken from m_row. It
    // is blank when no customer was chosen and the job started without one, and then no file
    // number is asked for.
    const QString customer = m_row.text(QStringLiteral("MUSTERICARIKOD"));
    if (!customer.isEmpty()) {
        std::optional<RecordValues> job = readControls();
        if (!job) return true;
        runReportingErrors(messages(), [&] {
            // The number is set on the record read from the boxes and shown only if the call
            // succeeds. On a database error the fill is skipped and the job stays on screen as it
            // was.
            job->set(QStringLiteral("DOSYANO"), book().fileNumber(job->key, customer, QDate::currentDate()));
            fill(*job);
        });
    }
    return true;
}

// Returns the chosen card as values by column name, or nothing when the choice was cancelled. A
// pickCard function set from outside replaces the picker window entirely and has to supply the
// same columns, since takeCustomer and takeIntermediary receive the result as it is.
std::optional<QVariantHash> Tfrm_tercume::pick(const QString& caption)
{
    if (pickCard) return pickCard(caption);
    accounts::AccountPickRequest request;
    request.caption = caption;
    const std::optional<accounts::AccountPick> chosen = accounts::pickAccount(m_session, messages(), this, request);
    if (!chosen) return std::nullopt;
    QVariantHash card;
    for (const QString& column : kCardColumns) card.insert(column, chosen->row.value(column));
    return card;
}

// Picks first and reads the boxes afterwards, so details already typed are kept and only what the
// card supplies changes. If a typed value is refused, the chosen card is dropped and the job stays
// as it was.
bool Tfrm_tercume::MusteriAraClick()
{
    if (isRecordLocked()) return false;
    const std::optional<QVariantHash> card = pick(QStringLiteral("Tercume İçin Müşteri-Firma Seciniz"));
    if (!card) return false;
    std::optional<RecordValues> job = readControls();
    if (!job) return false;
    TranslationJobs::takeCustomer(*job, *card);
    fill(*job);
    return true;
}

// Follows the same steps as MusteriAraClick but fills the intermediary's columns.
bool Tfrm_tercume::AraciAraClick()
{
    if (isRecordLocked()) return false;
    const std::optional<QVariantHash> card = pick(QStringLiteral("Çevirmen  Seciniz"));
    if (!card) return false;
    std::optional<RecordValues> job = readControls();
    if (!job) return false;
    TranslationJobs::takeIntermediary(*job, *card);
    fill(*job);
    return true;
}

// Prices the job as it stands in the boxes, including what isn't saved yet, and writes the result
// back into them without saving. It is started by the button, the menu and by leaving a priced
// box.
bool Tfrm_tercume::FiyatHesaplaClick()
{
    if (isRecordLocked()) return false;
    std::optional<RecordValues> job = readControls();
    if (!job) return false;
    const PriceAmounts amounts = TranslationPrice::calculate(*job, settings().wordsPerPage);
    amounts.applyTo(*job);
    // The amounts are shown before an error is reported, so the boxes already hold the outcome
    // while the message is open. A false result means the calculation ended with an error, not
    // that the boxes are unchanged.
    fill(*job);
    if (!amounts.error.isEmpty()) {
        messages().warning(amounts.error);
        return false;
    }
    return true;
}

// Copies the stored job, not the boxes, which is why an edit in progress must be saved first. The
// right for new records is asked for before anything else, as the copy is saved as a new job.
bool Tfrm_tercume::KopyasiniOlusturClick()
{
    if (!frame().require(Right::YENIKAYIT, QStringLiteral(".(Yetki:YeniKayıt)"))) return false;
    if (!isRecordLocked()) {
        messages().warning(kSaveFirstTranslation);
        return false;
    }
    if (!hasRecord()) return false;
    const RecordValues source = TranslationJobs::records().fromDataset(dataset());
    RecordValues copy;
    // The copy and its new key are fetched before the frame changes state. If the database fails
    // here, the window is still locked on the source job.
    if (!runReportingErrors(messages(), [&] { copy = book().copyOf(source, book().nextKey()); })) return false;
    // A new job to be saved: its checks and postings come with its first save.
    frame().startInserting();
    // Comes after the frame has begun inserting. With the lock off, rowChanged no longer acts, so
    // a row signal can't replace the copy with the source job.
    fill(copy);
    messages().information(kCopied);
    return true;
}

// Moves only the dataset; the boxes follow through the row signal and rowChanged. That path works
// only while the job is locked, so an edit has to be saved or cancelled first. Steps other than
// -2, -1 and 1 go to the last job.
bool Tfrm_tercume::moveTo(int step)
{
    if (!isRecordLocked() || !hasRecord()) return false;
    Dataset& ds = dataset();
    switch (step) {
        case -2:
            return ds.first();
        case -1:
            return ds.prior();
        case 1:
            return ds.next();
        default:
            return ds.last();
    }
}

// Opens the ledger for the customer of the job shown. A missing right or an empty list ends it
// without a message, while a blank code, spaces included, is answered with a warning and the focus
// on the code box. The code comes from m_row, which also holds a customer picked but not yet
// saved.
bool Tfrm_tercume::CariHareketClick()
{
    if (!hasRecord() || !rights().has(Right::CARITUTARGOR)) return false;
    const QString code = m_row.text(QStringLiteral("MUSTERICARIKOD")).trimmed();
    if (code.isEmpty()) {
        messages().warning(kNoCustomerCode);
        if (QWidget* box = m_editors.value(QStringLiteral("MUSTERICARIKOD"))) box->setFocus();
        return false;
    }
    return openWindow(accounts::LedgerWindowRequest{code, m_row.text(QStringLiteral("MUSTERICARIUNVAN")), {}, false});
}

RecordOutcome Tfrm_tercume::saveRecord(bool isNew)
{
    // The boxes are read before the question, so a refused input is reported at once and the user
    // isn't asked to confirm a job that can't be saved.
    const std::optional<RecordValues> job = readControls();
    if (!job) return RecordOutcome::nothing();
    // The second press of "Değiştir" saves without asking.
    if (!savingByChange() && !messages().question(kSaveQuestionTranslation)) return RecordOutcome::nothing();
    // book() is called inside the lambda on purpose: each run of the save then uses the cash box
    // the callback has just stored in m_cashBox. A book made beforehand would keep the earlier
    // box, and the choice would have no effect.
    return shell::withCashBox(
        *this, cashbank::CashBoxes::kChooseBox,
        [this](const cashbank::PickedCashBox& box) {
            m_cashBox = {box.kasakodu, box.kasaadi, box.parabirimi};
        },
        [&] { return book().save(*job, isNew); });
}

// Removes by the key of the job last filled in. While the lock is on, that is the dataset's
// current row, and followLock keeps the delete button off during an edit.
RecordOutcome Tfrm_tercume::removeRecord()
{
    return book().remove(m_row.key);
}

// Speaks of the list, not of the boxes: during the entry of a first job it is still false,
// although the boxes hold a job.
bool Tfrm_tercume::hasRecord()
{
    return dataset().isOpen() && !dataset().isEmpty();
}

// Reads the stored flag from the current row, so a "KILIT" changed in the box counts only after
// the save. The order of the tests matters, because the column may be read only when there is a
// row.
bool Tfrm_tercume::recordLocked()
{
    return hasRecord() && dataset().asString(QStringLiteral("KILIT")) == QLatin1String("E");
}

// Reopens the list at the saved job, so the boxes show what was stored. If the list doesn't select
// that job, openList shows it alone.
void Tfrm_tercume::afterSave(const RecordOutcome& outcome)
{
    openList(outcome.key);
}

void Tfrm_tercume::afterRemove(const RecordOutcome&)
{
    openList();
}

// Refilling from the current row discards the edits, and for a cancelled new job or copy brings
// back the row the dataset still stands on. It needs the lock to be on again, otherwise rowChanged
// returns at once.
void Tfrm_tercume::afterCancel()
{
    rowChanged();
}

// The pages open for editing exactly when moving, adding and deleting are switched off, which
// keeps the row in place under an edit. The calculator's page is left out on purpose of neither
// list's meaning: it holds no column of the job and stays usable in both states.
void Tfrm_tercume::followLock(bool locked)
{
    for (QWidget* page : {pnl_ek, pnl_fatura, pnl_dosya, pnl_degerlendirme}) page->setEnabled(!locked);
    for (QPushButton* b : {btn_yeni, btn_sil, btn_ilk, btn_geri, btn_ileri, btn_son}) b->setEnabled(locked);
}

// Gives no target when the list is empty or the job shown has no positive key, so notes can't be
// attached to nothing. The customer's code and name are taken from the job as last filled.
std::optional<shell::NotesTarget> Tfrm_tercume::notesTarget()
{
    if (!hasRecord() || m_row.key <= 0) return std::nullopt;
    return shell::NotesTarget{m_row.key, QStringLiteral("Tercume"), m_row.text(QStringLiteral("MUSTERICARIKOD")),
                              m_row.text(QStringLiteral("MUSTERICARIUNVAN"))};
}

}  // namespace nor::translation
