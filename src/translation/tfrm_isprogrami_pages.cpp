// The work-order window's pages "Ürün Bilgisi" (the product, its vehicle
// and service dates, its delivery, complaint and solution) and "Detay
// Bilgiler" (the second and third technician, the module warning, the
// follow-up flags), with their pickers.

#include "tfrm_isprogrami.h"

#include "messages.h"
#include "recordframe.h"
#include "requests/stockrequests.h"
#include "stockmovementpicker.h"
#include "windowrules.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QVBoxLayout>

namespace nor::translation {

using columns::RecordValues;

namespace {

// The blank first entry lets a yes/no column be cleared again. The boxes that offer this list are
// editable, so a stored text other than E or H can still be shown.
const QStringList kYesNo{QString(), QStringLiteral("E"), QStringLiteral("H")};

// The casts try the three kinds of box the pages use. A null pointer or another kind of widget
// matches none of them and reads as an empty string, so callers need no check of their own.
QString boxText(const QWidget* box)
{
    if (const auto* e = qobject_cast<const QLineEdit*>(box)) return e->text();
    if (const auto* b = qobject_cast<const QComboBox*>(box)) return b->currentText();
    if (const auto* m = qobject_cast<const QPlainTextEdit*>(box)) return m->toPlainText();
    return {};
}

// The mirror of boxText(). A widget is at most one of the three kinds, so at most one branch
// writes. For a combo box, setCurrentText() takes a text outside the list only when the box is
// editable, as choice() and the progress box make theirs.
void setBoxText(QWidget* box, const QString& text)
{
    if (auto* e = qobject_cast<QLineEdit*>(box)) e->setText(text);
    if (auto* b = qobject_cast<QComboBox*>(box)) b->setCurrentText(text);
    if (auto* m = qobject_cast<QPlainTextEdit*>(box)) m->setPlainText(text);
}

}  // namespace

// Lists the columns whose boxes are made by buildProductPages(), each with true for a line box and
// false for a combo or memo box. editor() uses it to know when the pages must be built, and the
// build uses it to fill the boxes from the current row. A column added to the pages must be added
// here too, or its box is not filled on building. DURUMU, SIKAYET and COZUM are left out because
// the boxes here are second ones for them.
const QList<std::pair<QString, bool>>& Tfrm_isprogrami::productPageColumns()
{
    // Built once, on the first call. The reference handed out stays valid for the rest of the run,
    // so callers may loop over it directly.
    static const QList<std::pair<QString, bool>> columns = [] {
        QList<std::pair<QString, bool>> list;
        for (const char* line : {"URUNKODU",
                                 "URUNADI",
                                 "MARKA",
                                 "MODEL",
                                 "SERINO",
                                 "URUNDURUMU",
                                 "MONTAJTARIHI",
                                 "GARANTIBITISTARIHI",
                                 "DEVREYEALMATARIHI",
                                 "SONSERVISTARIHI",
                                 "GELECEKSERVISTARIHI",
                                 "GELECEKSERVISNOTU",
                                 "PLAKASI",
                                 "KMSI",
                                 "SASEO",
                                 "MOTORNO",
                                 "RUHSATNO",
                                 "TESLIMEDENADI",
                                 "TESLIMEDENKODU",
                                 "TESLIMTARIHI",
                                 "PERSONELKODU2",
                                 "PERSONELADI2",
                                 "PERSONELKODU3",
                                 "PERSONELADI3",
                                 "SONUCTARIHI1",
                                 "SONUCTARIHI2",
                                 "SONUCTARIHI3",
                                 "PERSONELNOTU1",
                                 "PERSONELNOTU2",
                                 "PERSONELNOTU3",
                                 "PERSONELACIKLAMA1",
                                 "PERSONELACIKLAMA2",
                                 "PERSONELACIKLAMA3",
                                 "OZELKOD1",
                                 "OZELKOD2",
                                 "ISLEMSONUCUEVRAKNO",
                                 "RANDEVUTARIHI",
                                 "RANDEVUSAATI",
                                 "OLUMSUZLUKSEBEBI"})
            list.append({QString::fromLatin1(line), true});
        for (const char* other :
             {"SIGORTADURUMU", "GELECEKSERVISUYARI", "DEGERLENDIRME", "PERSONELSONUC1", "PERSONELSONUC2",
              "PERSONELSONUC3", "BOLUM", "MODULADI", "ODEMESEKLI", "ISLEMSONUCUEVRAKTURU", "MUSBILGIVERILDI",
              "ZAMANINDAYAPILDI", "MUSTERIMEMNUN", "MODULUYARISI"})
            list.append({QString::fromLatin1(other), false});
        return list;
    }();
    return columns;
}

// Finds the box of a column and builds the two product pages the first time one of their columns
// is asked for. A column already in m_editors, such as one of the first page, does not cause the
// build. The const_cast is there because a lookup that looks constant may have to create widgets.
QWidget* Tfrm_isprogrami::editor(const QString& column) const
{
    if (!m_productPagesBuilt && !m_editors.contains(column))
        for (const auto& [name, lineBox] : productPageColumns())
            if (name == column) const_cast<Tfrm_isprogrami*>(this)->buildProductPages();
    // A column with no box gives a null pointer, so callers have to test the result.
    return m_editors.value(column);
}

// Unlike editor(), this builds the pages for whatever column is asked, since the second boxes come
// into being only there. A column shown once gives null.
QWidget* Tfrm_isprogrami::secondEditor(const QString& column) const
{
    // The complaint, solution and progress boxes of "Ürün Bilgisi".
    if (!m_productPagesBuilt) const_cast<Tfrm_isprogrami*>(this)->buildProductPages();
    return m_secondEditors.value(column);
}

// Adds the two tabs as empty pages, so the window opens without the cost of their boxes;
// buildProductPages() fills them when editor() or secondEditor() first needs one. The pages and
// pnl_gorevler must exist before this runs, because the tab positions are taken from them.
void Tfrm_isprogrami::addProductPages()
{
    pnl_urun = new QWidget(pages);
    pnl_urun->setObjectName(QStringLiteral("pnl_urun"));
    pages->insertTab(1, pnl_urun, QStringLiteral("Ürün Bilgisi"));
    pnl_detay = new QWidget(pages);
    pnl_detay->setObjectName(QStringLiteral("pnl_detay"));
    // The place is looked up at this moment, after the product tab has been inserted, so the
    // detail page lands directly before the tasks page whatever its index is by then.
    pages->insertTab(pages->indexOf(pnl_gorevler), pnl_detay, QStringLiteral("Detay Bilgiler"));

    // The language files' lines, kept out of sight.
    memo_mail = new QPlainTextEdit(this);
    // Filled by applyForeignCaptions() with the lines of the menu file.
    memo_mail->setObjectName(QStringLiteral("memo_mail"));
    memo_mail->hide();

    // Both pages follow the lock as "Genel Bilgiler" does.
    connect(&frame(), &shell::RecordFrame::lockChanged, this, [this](bool locked) {
        // Enabling works on the whole page, and Qt passes a parent's state on to its children.
        // Boxes created later by buildProductPages() therefore take the page's state without being
        // connected one by one.
        pnl_urun->setEnabled(!locked);
        pnl_detay->setEnabled(!locked);
    });
}

// Creates the boxes of both pages, registers them by column, then brings them level with the rest
// of the window: values, captions, lists and tab order. The order matters, as the closing steps
// find the boxes through m_editors and the captions through their buddies, so both must be
// complete by then. Needs the empty pages from addProductPages().
void Tfrm_isprogrami::buildProductPages()
{
    if (m_productPagesBuilt) return;
    // Set before the first box is made. A call to editor() or secondEditor() during the build then
    // finds the flag and does not start a second build.
    m_productPagesBuilt = true;
    // The boxes take their place in the tab order where the pages stand.
    QWidget* tabAnchor = pnl_urun->previousInFocusChain();
    // Walks back from the product page to the nearest widget that takes the Tab key. The focus
    // chain is a ring, so the walk ends at the window itself at the latest.
    while (tabAnchor != this && !(tabAnchor->focusPolicy() & Qt::TabFocus))
        tabAnchor = tabAnchor->previousInFocusChain();
    // Remembers which widgets were in the focus chain before the build. Comparing with it at the
    // end tells the new boxes from the old ones, whichever helper created them.
    QSet<QWidget*> before;
    for (QWidget* w = nextInFocusChain(); w != this; w = w->nextInFocusChain()) before.insert(w);

    // Ties a box to its column: the column name becomes the object name and the key in m_editors.
    // It returns the box as a plain QWidget, which lets callers chain a width setting.
    const auto named = [this](QWidget* box, const char* name) {
        const QString key = QString::fromLatin1(name);
        box->setObjectName(key);
        // Length and date rules apply to line boxes alone; combo and memo boxes are just
        // registered.
        if (auto* e = qobject_cast<QLineEdit*>(box)) {
            // Stops typing at the column's width. A name the table does not know, or a column with
            // width 0, keeps Qt's own limit.
            if (const columns::TableColumn* c = WorkOrders::records().column(key); c && c->width > 0)
                e->setMaxLength(c->width);
            // A time of day kept in a date column asks for hours and minutes.
            if (const columns::TableColumn* c = WorkOrders::records().column(key);
                c && c->type == columns::ColumnType::Date)
                makeTypedBox(e, key.contains(QLatin1String("SAAT")) ? TypedBox::Time : TypedBox::Date);
        }
        // Inserting under a key already present would replace the earlier box. Second boxes of a
        // column must therefore not pass through here but through addSecondEditor().
        m_editors.insert(key, box);
        return box;
    };
    // Makes a combo box for a column. It is editable so that a value stored in the record but
    // absent from the list is still displayed and kept.
    const auto choice = [&named](QWidget* page, const char* name, const QStringList& items) {
        auto* b = new QComboBox(page);
        b->setEditable(true);
        b->addItems(items);
        named(b, name);
        return b;
    };
    // A caption and its box in cell (row, column) of a page's grid of three.
    const auto put = [](QGridLayout* layout, int row, int column, const QString& label, QWidget* box) {
        auto* caption = new QLabel(label, box->parentWidget());
        // The buddy is more than a keyboard aid here: applyForeignCaptions() finds the label of a
        // column by comparing its buddy with the column's box.
        caption->setBuddy(box);
        // Each of the three columns takes two grid columns, one for the caption and one for the
        // box. Column 2, for example, puts its caption in grid column 4 and its box in 5.
        layout->addWidget(caption, row, column * 2);
        layout->addWidget(box, row, column * 2 + 1);
    };
    // A null name leaves the memo out of m_editors. The complaint and solution memos need that,
    // because their columns already have a first box and registering these would displace it.
    const auto memo = [&named](QWidget* parent, const char* name) {
        auto* m = new QPlainTextEdit(parent);
        m->setMaximumHeight(80);
        if (name) named(m, name);
        return m;
    };

    // "Ürün Bilgisi".
    auto* productLayout = new QVBoxLayout(pnl_urun);
    auto* fields = new QGridLayout;
    productLayout->addLayout(fields);
    addEditor(pnl_urun, fields, 0, 0, "URUNKODU", QStringLiteral("Ürün"));
    addEditor(pnl_urun, fields, 0, 1, "URUNADI", QStringLiteral("Ürün Adı"));
    {
        auto* buttons = new QWidget(pnl_urun);
        auto* buttonsLayout = new QHBoxLayout(buttons);
        buttonsLayout->setContentsMargins(0, 0, 0, 0);
        btn_urunara = new QPushButton(QStringLiteral("Ürün Arama"), buttons);
        btn_urunara->setObjectName(QStringLiteral("btn_urunara"));
        btn_urunserino = new QPushButton(QStringLiteral("..."), buttons);
        btn_urunserino->setObjectName(QStringLiteral("btn_urunserino"));
        btn_urunserino->setToolTip(QStringLiteral("Ürünün Seri Numaraları"));
        btn_urunserino->setMaximumWidth(30);
        buttonsLayout->addWidget(btn_urunara);
        buttonsLayout->addWidget(btn_urunserino);
        buttonsLayout->addStretch(1);
        // Grid columns 4 and 5 are the third caption and box pair of row 0, so the two buttons sit
        // where a third field would be.
        fields->addWidget(buttons, 0, 4, 1, 2);
    }
    addEditor(pnl_urun, fields, 1, 0, "MARKA", QStringLiteral("Marka"));
    addEditor(pnl_urun, fields, 1, 1, "MODEL", QStringLiteral("Model"));
    addEditor(pnl_urun, fields, 1, 2, "SERINO", QStringLiteral("Seri No"));
    addEditor(pnl_urun, fields, 2, 0, "URUNDURUMU", QStringLiteral("Ürün Durumu"));
    put(fields, 2, 1, QStringLiteral("Sigorta"), choice(pnl_urun, "SIGORTADURUMU", kYesNo));
    addEditor(pnl_urun, fields, 2, 2, "MONTAJTARIHI", QStringLiteral("Montaj Tarihi"));
    addEditor(pnl_urun, fields, 3, 0, "GARANTIBITISTARIHI", QStringLiteral("Garanti Bitiş"));
    addEditor(pnl_urun, fields, 3, 1, "DEVREYEALMATARIHI", QStringLiteral("Devreye Alma"));
    addEditor(pnl_urun, fields, 3, 2, "SONSERVISTARIHI", QStringLiteral("Son Servis Tarihi"));
    addEditor(pnl_urun, fields, 4, 0, "GELECEKSERVISTARIHI", QStringLiteral("Sonraki Servis Tarihi"));
    put(fields, 4, 1, QStringLiteral("Servis Uyarısı"), choice(pnl_urun, "GELECEKSERVISUYARI", kYesNo));
    addEditor(pnl_urun, fields, 4, 2, "GELECEKSERVISNOTU", QStringLiteral("Servis Notu"));
    addEditor(pnl_urun, fields, 5, 0, "PLAKASI", QStringLiteral("Plaka"));
    addEditor(pnl_urun, fields, 5, 1, "KMSI", QStringLiteral("Km"));
    addEditor(pnl_urun, fields, 5, 2, "SASEO", QStringLiteral("Şase No"));
    addEditor(pnl_urun, fields, 6, 0, "MOTORNO", QStringLiteral("Motor No"));
    addEditor(pnl_urun, fields, 6, 1, "RUHSATNO", QStringLiteral("Ruhsat No"));
    {
        // The delivery: who delivered (picked), when, and the progress it sets.
        auto* who = new QWidget(pnl_urun);
        auto* whoLayout = new QHBoxLayout(who);
        whoLayout->setContentsMargins(0, 0, 0, 0);
        auto* name = new QLineEdit(who);
        named(name, "TESLIMEDENADI");
        auto* code = new QLineEdit(who);
        named(code, "TESLIMEDENKODU");
        // The code is taken from the person picked in TeslimEdenAra1Click(), not typed, while the
        // name beside it stays open to typing.
        code->setReadOnly(true);
        code->setMaximumWidth(90);
        btn_teslimeden = new QPushButton(QStringLiteral("..."), who);
        btn_teslimeden->setObjectName(QStringLiteral("btn_teslimeden"));
        btn_teslimeden->setToolTip(QStringLiteral("Kaydı Alan Arama"));
        btn_teslimeden->setMaximumWidth(30);
        whoLayout->addWidget(code);
        whoLayout->addWidget(name, 1);
        whoLayout->addWidget(btn_teslimeden);
        put(fields, 7, 0, QStringLiteral("Teslim Eden"), who);
        // put() made the holder widget the caption's buddy. It is moved to the name box, the one
        // registered as TESLIMEDENADI, because applyForeignCaptions() would not recognise the
        // holder and would leave this caption untranslated.
        for (QLabel* label : pnl_urun->findChildren<QLabel*>())
            if (label->buddy() == who) label->setBuddy(name);
        addEditor(pnl_urun, fields, 7, 1, "TESLIMTARIHI", QStringLiteral("Teslim Tarihi"));
        auto* progress = new QComboBox(pnl_urun);
        // The object name differs from the column name, since DURUMU itself belongs to the first
        // box. The link to the column is made by addSecondEditor() instead.
        progress->setObjectName(QStringLiteral("DURUMU2"));
        progress->setEditable(true);
        progress->addItems(WorkOrders::progress());
        put(fields, 7, 2, QStringLiteral("DURUM"), progress);
        // Joined only after the list is filled. Adding items to an empty combo box selects the
        // first of them, and once the boxes are connected that choice would be copied into the
        // first DURUMU box.
        addSecondEditor(QStringLiteral("DURUMU"), progress);
    }
    auto* texts = new QHBoxLayout;
    grp_sikayet = new QGroupBox(QStringLiteral("SORUN - ŞİKAYET "), pnl_urun);
    grp_sikayet->setObjectName(QStringLiteral("grp_sikayet"));
    grp_cozum = new QGroupBox(QStringLiteral(" ÇÖZÜM "), pnl_urun);
    grp_cozum->setObjectName(QStringLiteral("grp_cozum"));
    auto* evaluation = new QGroupBox(QStringLiteral("Değerlendirme"), pnl_urun);
    for (QGroupBox* group : {grp_sikayet, grp_cozum, evaluation}) {
        // A layout created with a widget as parent installs itself there and is owned by it, so no
        // pointer is kept; the lines below fetch it again with layout().
        new QVBoxLayout(group);
        texts->addWidget(group, 1);
    }
    QPlainTextEdit* complaint = memo(grp_sikayet, nullptr);
    complaint->setObjectName(QStringLiteral("SIKAYET2"));
    grp_sikayet->layout()->addWidget(complaint);
    // The memo takes over the text of the first SIKAYET box here, and from then on typing in
    // either one changes the other.
    addSecondEditor(QStringLiteral("SIKAYET"), complaint);
    QPlainTextEdit* solution = memo(grp_cozum, nullptr);
    solution->setObjectName(QStringLiteral("COZUM2"));
    grp_cozum->layout()->addWidget(solution);
    addSecondEditor(QStringLiteral("COZUM"), solution);
    // The evaluation has no other box in the window's pages built here, so it gets its column name
    // and is registered as the box of DEGERLENDIRME.
    evaluation->layout()->addWidget(memo(evaluation, "DEGERLENDIRME"));
    productLayout->addLayout(texts);
    productLayout->addStretch(1);

    // "Detay Bilgiler": the three technicians' results, then the rest.
    auto* detailLayout = new QVBoxLayout(pnl_detay);
    auto* staff = new QGridLayout;
    detailLayout->addLayout(staff);
    // The seven headings stand over grid columns 1 to 7; column 0 holds the row names. The empty
    // third heading is for the picker buttons in column 3.
    const QStringList heads{QStringLiteral("Kodu"),    QStringLiteral("Adı"),        QString(),
                            QStringLiteral("Sonuç"),   QStringLiteral("Bitirme T."), QStringLiteral("Sonuc Notu"),
                            QStringLiteral("Açıklama")};
    for (int i = 0; i < heads.size(); ++i) staff->addWidget(new QLabel(heads.at(i), pnl_detay), 0, i + 1);
    // The loop number is grid row and column suffix at once. For n = 2, row 2 gets PERSONELKODU2,
    // PERSONELADI2, btn_personel2, PERSONELSONUC2, SONUCTARIHI2, PERSONELNOTU2 and
    // PERSONELACIKLAMA2. Row 1 has only the result fields, as code, name and picker start with the
    // second technician.
    for (int n = 1; n <= 3; ++n) {
        const QByteArray nth = QByteArray::number(n);
        staff->addWidget(new QLabel(QStringLiteral("%1.Personel").arg(n), pnl_detay), n, 0);
        if (n > 1) {
            auto* code = new QLineEdit(pnl_detay);
            // The joined name is a temporary that lives to the end of the statement. That is long
            // enough, because named() copies it into a QString before returning.
            named(code, QByteArray("PERSONELKODU" + nth).constData())->setMaximumWidth(110);
            // Code and name must belong to the same person, so the code changes through
            // pickStaff() and not by typing.
            code->setReadOnly(true);
            auto* name = new QLineEdit(pnl_detay);
            named(name, QByteArray("PERSONELADI" + nth).constData());
            auto* button = new QPushButton(QStringLiteral("%1.Personel Arama").arg(n), pnl_detay);
            button->setObjectName(QStringLiteral("btn_personel%1").arg(n));
            staff->addWidget(code, n, 1);
            staff->addWidget(name, n, 2);
            staff->addWidget(button, n, 3);
            (n == 2 ? btn_personel2 : btn_personel3) = button;
        }
        // The result column has one list for all three technicians, the states of the work order
        // itself.
        staff->addWidget(choice(pnl_detay, QByteArray("PERSONELSONUC" + nth).constData(), WorkOrders::states()), n, 4);
        auto* finished = new QLineEdit(pnl_detay);
        named(finished, QByteArray("SONUCTARIHI" + nth).constData());
        staff->addWidget(finished, n, 5);
        auto* score = new QLineEdit(pnl_detay);
        named(score, QByteArray("PERSONELNOTU" + nth).constData())->setMaximumWidth(80);
        staff->addWidget(score, n, 6);
        auto* note = new QLineEdit(pnl_detay);
        named(note, QByteArray("PERSONELACIKLAMA" + nth).constData());
        staff->addWidget(note, n, 7);
    }
    staff->setColumnStretch(7, 1);
    auto* more = new QGridLayout;
    detailLayout->addLayout(more);
    put(more, 0, 0, QStringLiteral("Bölüm"),
        choice(pnl_detay, "BOLUM", WorkOrders::entryList(QStringLiteral("BOLUM"))));
    put(more, 0, 1, QStringLiteral("Modul"),
        choice(pnl_detay, "MODULADI", WorkOrders::entryList(QStringLiteral("MODULADI"))));
    put(more, 0, 2, QStringLiteral("Ödeme Şekli"),
        choice(pnl_detay, "ODEMESEKLI", WorkOrders::entryList(QStringLiteral("ODEMESEKLI"))));
    addEditor(pnl_detay, more, 1, 0, "OZELKOD1", QStringLiteral("Özel Kod 1"));
    addEditor(pnl_detay, more, 1, 1, "OZELKOD2", QStringLiteral("Özel Kod 2"));
    {
        auto* document = new QWidget(pnl_detay);
        auto* documentLayout = new QHBoxLayout(document);
        documentLayout->setContentsMargins(0, 0, 0, 0);
        auto* number = new QLineEdit(document);
        named(number, "ISLEMSONUCUEVRAKNO");
        documentLayout->addWidget(number, 1);
        documentLayout->addWidget(
            choice(document, "ISLEMSONUCUEVRAKTURU", WorkOrders::entryList(QStringLiteral("ISLEMSONUCUEVRAKTURU"))), 1);
        put(more, 1, 2, QStringLiteral("Evrak No -Türü"), document);
        // As with the delivery, the caption is moved from the holder to a real box, here the
        // document number.
        for (QLabel* label : pnl_detay->findChildren<QLabel*>())
            if (label->buddy() == document) label->setBuddy(number);
    }
    addEditor(pnl_detay, more, 2, 0, "RANDEVUTARIHI", QStringLiteral("Randevu Tarihi"));
    // The column name contains SAAT, by which named() would choose a bare time of day. An
    // appointment needs its day as well, so the kind is set outright.
    makeTypedBox(addEditor(pnl_detay, more, 2, 1, "RANDEVUSAATI", QStringLiteral("Randevu Saati")),
                 TypedBox::DateAndTime);
    addEditor(pnl_detay, more, 2, 2, "OLUMSUZLUKSEBEBI", QStringLiteral("Olumsuzluk Sebebi"));
    put(more, 3, 0, QStringLiteral("Müş.Haber Verildi"), choice(pnl_detay, "MUSBILGIVERILDI", kYesNo));
    put(more, 3, 1, QStringLiteral("Zamanında Yapıldı"), choice(pnl_detay, "ZAMANINDAYAPILDI", kYesNo));
    put(more, 3, 2, QStringLiteral("Müşteri Memnun"), choice(pnl_detay, "MUSTERIMEMNUN", kYesNo));
    grp_uyari = new QGroupBox(QStringLiteral(" Uyarı "), pnl_detay);
    // The object name is what the "#grp_uyari" entry in applyForeignCaptions() looks for; renaming
    // the group would cut it off from its translated title.
    grp_uyari->setObjectName(QStringLiteral("grp_uyari"));
    auto* warning = new QGridLayout(grp_uyari);
    QComboBox* warned = choice(grp_uyari, "MODULUYARISI", kYesNo);
    warned->setMinimumWidth(120);
    put(warning, 0, 0, QStringLiteral("Uyarı"), warned);
    // Grid column 2 is empty and takes all spare width, which keeps the combo box close to its
    // caption.
    warning->setColumnStretch(2, 1);
    detailLayout->addWidget(grp_uyari);
    detailLayout->addStretch(1);

    connect(btn_teslimeden, &QPushButton::clicked, this, [this] { TeslimEdenAra1Click(); });
    connect(btn_urunara, &QPushButton::clicked, this, [this] { UrunAra1Click(); });
    connect(btn_urunserino, &QPushButton::clicked, this, [this] { UrunSeriNolari1Click(); });
    connect(btn_personel2, &QPushButton::clicked, this, [this] { Personel2Ara1Click(); });
    connect(btn_personel3, &QPushButton::clicked, this, [this] { Personel3Ara1Click(); });

    // The current row, the captions and the value lists, as the other boxes have them.
    for (const auto& [column, lineBox] : productPageColumns())
        if (QWidget* box = m_editors.value(column)) setBoxText(box, shownText(column, m_row));
    // Captions are applied again because the labels of these pages did not exist earlier. The
    // language file comes second, so where both steps set the same label its text is the one that
    // stays.
    applyParameterCaptions();
    applyForeignCaptions();
    offerRecordValues();
    showTypedFiguresInNumberBoxes();
    // The new boxes are collected first and ordered afterwards, since setTabOrder() rearranges the
    // very chain this loop walks. Widgets with a focus proxy, such as the line inside an editable
    // combo box, are skipped because their owner is already a tab stop.
    QList<QWidget*> added;
    for (QWidget* w = nextInFocusChain(); w != this; w = w->nextInFocusChain())
        if (!before.contains(w) && !w->focusProxy() && (w->focusPolicy() & Qt::TabFocus)) added.append(w);
    // Threads the new boxes in behind the anchor. With new boxes A, B and C the order becomes
    // anchor, A, B, C, and then whatever followed the anchor before.
    QWidget* previous = tabAnchor;
    for (QWidget* w : added) {
        setTabOrder(previous, w);
        previous = w;
    }
}

// Shows one column in two boxes and keeps their texts equal. The first box stays the one in
// m_editors, so code that looks a column up there still finds a single box; the second is
// reachable through secondEditor().
void Tfrm_isprogrami::addSecondEditor(const QString& column, QWidget* second)
{
    QWidget* first = m_editors.value(column);
    // Without a first box there is nothing to mirror. The second is then neither registered nor
    // connected.
    if (!first) return;
    m_secondEditors.insert(column, second);
    // The first box's text wins at the start. It is copied before the connections exist, so it
    // causes no copy back.
    setBoxText(second, boxText(first));
    // One pass for each direction. The pointers are captured by value under new names because the
    // loop's bindings are gone when the signal arrives, and C++17 does not let a lambda capture
    // them directly.
    for (const auto& [from, to] : {std::pair{first, second}, std::pair{second, first}}) {
        const auto copy = [this, from = from, to = to] {
            // Stops the two boxes from answering each other. Typing in the second box copies to
            // the first, whose change signal calls the opposite copy; that one sees the flag and
            // returns. Without this the box being typed in could be rewritten and lose its cursor
            // position. Equal texts are left alone for the same reason.
            if (m_copyingText || boxText(to) == boxText(from)) return;
            m_copyingText = true;
            setBoxText(to, boxText(from));
            m_copyingText = false;
        };
        if (auto* m = qobject_cast<QPlainTextEdit*>(from)) connect(m, &QPlainTextEdit::textChanged, this, copy);
        if (auto* b = qobject_cast<QComboBox*>(from)) connect(b, &QComboBox::currentTextChanged, this, copy);
        if (auto* e = qobject_cast<QLineEdit*>(from)) connect(e, &QLineEdit::textChanged, this, copy);
    }
}

// Picks the person who delivered and marks the work order as delivered. True means the boxes were
// filled; a cancelled picker or a refused edit gives false and leaves them as they were.
bool Tfrm_isprogrami::TeslimEdenAra1Click()
{
    // A locked window without a record has nothing to change. An unlocked one is already being
    // entered or edited and goes on.
    if (isRecordLocked() && !hasRecord()) return false;
    const auto card = pick(QStringLiteral("TESLİM EDEN ARAMA"), {}, QStringLiteral("PERSONEL"));
    if (!card) return false;
    // The edit is started only after a choice has been made, so cancelling the picker leaves the
    // record locked.
    if (isRecordLocked() && !btn_degistirClick()) return false;
    // Read once editing has begun. fill() receives the complete set of values, so what was typed
    // in the other boxes is carried along with the changed columns.
    RecordValues r = readControls();
    r.set(QStringLiteral("TESLIMEDENKODU"), card->carikod);
    r.set(QStringLiteral("TESLIMEDENADI"), card->firmaAdi);
    // Delivered today, even when it was delivered before.
    r.set(QStringLiteral("TESLIMTARIHI"), QDateTime(QDate::currentDate(), QTime(0, 0)));
    // This column has a box here and one elsewhere; whichever changes first hands its text to the
    // other through the link made in addSecondEditor().
    r.set(QStringLiteral("DURUMU"), QStringLiteral("TESLİM EDİLDİ"));
    fill(r);
    return true;
}

// Takes the product from a stock movement chosen by the user. It keeps the order of the other
// pickers: check, pick, unlock, read, fill.
bool Tfrm_isprogrami::UrunAra1Click()
{
    if (isRecordLocked() && !hasRecord()) return false;
    stock::StockMovementPickRequest request;
    // The picker is given the customer code as it stands in the boxes, including one not yet
    // saved.
    request.carikodu = readControls().text(QStringLiteral("CARIKOD"));
    const auto movement = stock::pickStockMovement(m_session, messages(), this, request);
    if (!movement) return false;
    if (isRecordLocked() && !btn_degistirClick()) return false;
    RecordValues r = readControls();
    // Pairs of work-order column and movement column. The serial number comes from BARKODKODU, for
    // example. All five are written, so a product's earlier brand or model does not remain beside
    // the new code.
    for (const auto& [column, from] :
         {std::pair{"URUNKODU", "STOKNO"}, std::pair{"URUNADI", "MALZEMEADI"}, std::pair{"MARKA", "MARKA"},
          std::pair{"MODEL", "MODEL"}, std::pair{"SERINO", "BARKODKODU"}})
        r.set(QString::fromLatin1(column), movement->row.text(QString::fromLatin1(from)));
    fill(r);
    return true;
}

// Opens the serial numbers of the product for viewing. Nothing in the work order changes, so the
// record is not unlocked.
bool Tfrm_isprogrami::UrunSeriNolari1Click()
{
    if (!hasRecord()) return false;
    const QString product = readControls().text(QStringLiteral("URUNKODU"));
    // Without a product code there is nothing to list, and the method ends without a message,
    // before the right is examined.
    if (product.isEmpty()) return false;
    if (!rights().has(shell::Right::EKISLEMYAP)) {
        messages().warning(QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz.(Yetki:EkVeriGir)"));
        return false;
    }
    stock::SerialWindowRequest request;
    request.stockCode = product;
    request.newestFirst = true;
    // The window is opened for looking only, newest entries first.
    request.readOnly = true;
    return openWindow(request);
}

bool Tfrm_isprogrami::Personel2Ara1Click()
{
    return pickStaff(2);
}

bool Tfrm_isprogrami::Personel3Ara1Click()
{
    return pickStaff(3);
}

// Shared by the second and third technician. The number n must be 2 or 3, because it becomes the
// suffix of the columns: n = 3 writes PERSONELKODU3 and PERSONELADI3.
bool Tfrm_isprogrami::pickStaff(int n)
{
    if (isRecordLocked() && !hasRecord()) return false;
    const QString nth = QString::number(n);
    const auto card = pick(nth + QStringLiteral(".PERSONEL ARAMA"), {}, {});
    if (!card) return false;
    // Only a new work order starts the technician's result as waiting.
    const bool fresh = isNewRecord();
    // The question whether the record is new is answered before this call, so that starting an
    // edit cannot influence the answer.
    if (isRecordLocked() && !btn_degistirClick()) return false;
    RecordValues r = readControls();
    r.set(QStringLiteral("PERSONELKODU") + nth, card->carikod);
    r.set(QStringLiteral("PERSONELADI") + nth, card->firmaAdi);
    // On an existing work order the technician's result stays as it is, even when the person is
    // replaced.
    if (fresh) r.set(QStringLiteral("PERSONELSONUC") + nth, WorkOrders::kWaiting);
    fill(r);
    return true;
}

}  // namespace nor::translation
