#include "moneylinks.h"

#include "database.h"
#include "dataset.h"
#include "dberror.h"
#include "messages.h"
#include "moduleopener.h"
#include "moneywindow.h"
#include "requests/accountrequests.h"
#include "requests/shellrequests.h"
#include "tfrm_farkliolan.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QUrl>

namespace nor::cashbank {

const QString MoneyLinks::kNoAccount = QStringLiteral("Carı Kod Boş Olamaz.Lütfen Carı Kart Seciniz");

namespace {

/// The boxes with a value picker: the column and whether its text is the search text.
QList<std::pair<QString, bool>> pickerBoxes(MoneyLists::Book book)
{
    if (book == MoneyLists::Book::Cash)
        return {{QStringLiteral("ACIKLAMA"), true},
                {QStringLiteral("OZELKOD1"), true},
                {QStringLiteral("SATISTEMSILCISI"), false},
                {QStringLiteral("TAHSILATIYAPAN"), false}};
    return {{QStringLiteral("OZELKOD1"), true},
            {QStringLiteral("ACIKLAMA"), true},
            {QStringLiteral("SATISTEMSILCISI"), false}};
}

}  // namespace

QList<std::pair<QString, QString>> MoneyLinks::pickListFiles(MoneyLists::Book book)
{
    if (book == MoneyLists::Book::Cash)
        return {{QStringLiteral("Acıklama"), QStringLiteral("KASA1.txt")},
                {QStringLiteral("Özel Kod"), QStringLiteral("KASA2.txt")},
                {QStringLiteral("Kasa Kodu"), QStringLiteral("KASAKODU.txt")},
                {QStringLiteral("Kasa Adı"), QStringLiteral("KASAADI.txt")}};
    return {{QStringLiteral("Acıklama"), QStringLiteral("BANKA1.txt")},
            {QStringLiteral("Özel Kod"), QStringLiteral("BANKA2.txt")}};
}

MoneyLinks::MoneyLinks(MoneyWindow& window, MoneyLists::Book book) : QObject(&window), m_window(window), m_book(book)
{
    const bool cash = book == MoneyLists::Book::Cash;
    openFile = [](const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
    pickDistinct = [this](const QString& table, const QString& column, const QString& text) -> std::optional<QString> {
        shell::Tfrm_farkliolan picker(m_window.session(), m_window.messages(), &m_window);
        picker.inputs.tablo = table;
        picker.inputs.alan = column;
        picker.inputs.benzer = text;
        const QString value = picker.kayitsec();
        if (value == QLatin1String("-1")) return std::nullopt;
        return value;
    };

    const auto button = [&window](const QString& text, const char* name, const QString& windowClass) {
        auto* b = new QPushButton(text, &window);
        b->setObjectName(QString::fromLatin1(name));
        window.linkWindow(b, windowClass);
        return b;
    };
    btn_caribilgi =
        button(QStringLiteral("Cari Bilgi"), "btn_caribilgi", accounts::AccountSummaryRequest::kWindowClass);
    btn_carihareket = button(QStringLiteral("Bu Carinin Tüm Carı Hareketleri"), "btn_carihareket",
                             accounts::LedgerWindowRequest::kWindowClass);
    btn_carikartlar = button(QStringLiteral("Cari Kartlar"), "btn_carikartlar", QStringLiteral("Tfrm_firma_girisi"));
    connect(btn_caribilgi, &QPushButton::clicked, this, [this] { summaryClick(); });
    connect(btn_carihareket, &QPushButton::clicked, this, [this] { ledgerClick(); });
    connect(btn_carikartlar, &QPushButton::clicked, this, [this] { cardsClick(); });

    QMenu* menu = cash ? window.Islemler1 : window.Diger1;
    CoktanSecmeliDuzenle1 = menu->addMenu(QStringLiteral("Çoktan Secmeli Düzenle"));
    CoktanSecmeliDuzenle1->setObjectName(QStringLiteral("CoktanSecmeliDuzenle1"));
    for (const auto& [caption, file] : pickListFiles(book))
        CoktanSecmeliDuzenle1->addAction(caption, this, [this, file = file] { editPickList(file); });
    window.Islemler1
        ->addAction(
            cash ? QStringLiteral("Tüm Kasa Kayıtlarını Kilitle") : QStringLiteral("Tüm Banka Kayıtlarını Kilitle"),
            this, [this] { lockAllClick(); })
        ->setObjectName(QStringLiteral("TumKayitlariKilitle1"));
    QAction* reports = window.Diger1->addAction(
        cash ? QStringLiteral("Kasa Raporları") : QStringLiteral("Banka Raporları"), this, [this] { reportsClick(); });
    reports->setObjectName(QStringLiteral("MoneyReports1"));
    window.linkWindow(reports, cash ? QStringLiteral("Tfrm_kasarapor") : QStringLiteral("Tfrm_bankarapor"));

    if (cash) connect(window.grid, &QTableView::doubleClicked, this, [this] { sourceClick(); });
    for (const auto& [field, searched] : pickerBoxes(book))
        if (QWidget* box = window.box(field)) box->installEventFilter(this);
}

bool MoneyLinks::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick)
        for (const auto& [field, searched] : pickerBoxes(m_book))
            if (m_window.box(field) == watched) {
                pickValue(field);
                return true;
            }
    return QObject::eventFilter(watched, event);
}

bool MoneyLinks::summaryClick()
{
    if (m_window.currentKey() == 0) return false;
    if (!m_window.frame().require(shell::Right::CARIBILGIGOR, QStringLiteral(".(Yetki:CariBilgiGör)"))) return false;
    const QString code = m_window.text(QStringLiteral("CARIKOD")).trimmed();
    if (code.isEmpty()) {
        m_window.messages().warning(kNoAccount);
        if (QWidget* box = m_window.box(QStringLiteral("CARIKOD"))) box->setFocus();
        return false;
    }
    return m_window.openWindow(accounts::AccountSummaryRequest{code});
}

bool MoneyLinks::ledgerClick()
{
    if (m_window.currentKey() == 0 || !m_window.rights().has(shell::Right::OZELYETKI1)) return false;
    const QString code = m_window.text(QStringLiteral("CARIKOD")).trimmed();
    if (code.isEmpty()) {
        m_window.messages().warning(kNoAccount);
        if (QWidget* box = m_window.box(QStringLiteral("CARIKOD"))) box->setFocus();
        return false;
    }
    accounts::LedgerWindowRequest request;
    request.carikod = code;
    request.cariunvan = m_window.text(QStringLiteral("CARIUNVAN"));
    return m_window.openWindow(request);
}

bool MoneyLinks::cardsClick()
{
    return m_window.openWindow(shell::WindowRequest::to(QStringLiteral("Tfrm_firma_girisi")));
}

bool MoneyLinks::sourceClick()
{
    if (m_window.currentKey() == 0) return false;
    if (!m_window.frame().require(shell::Right::EKISLEMYAP, QStringLiteral(".(Yetki:EkİslemYap)"))) return false;
    const Dataset& ds = m_window.dataset();
    const QString window = MoneyLists::sourceWindow(ds.value(QStringLiteral("EVRAKTURU")).toString());
    if (window.isEmpty()) return false;
    shell::SourceDocumentRequest document;
    document.evrakkayitno = ds.value(QStringLiteral("EVRAKKAYITNO")).toLongLong();
    document.evrakcinsi = ds.value(QStringLiteral("EVRAKTURU")).toString().trimmed();
    document.evrakno = ds.value(QStringLiteral("EVRAKNO")).toString();
    document.islemtarihi = ds.value(QStringLiteral("ISLEMTARIHI")).toDateTime();
    document.carikod = ds.value(QStringLiteral("CARIKOD")).toString();
    if (document.evrakkayitno == 0) return false;
    return m_window.openWindow(shell::WindowRequest::to(window, document));
}

bool MoneyLinks::reportsClick()
{
    const bool cash = m_book == MoneyLists::Book::Cash;
    if (cash && !(m_window.rights().has(shell::Right::OZELYETKI1) && m_window.rights().has(shell::Right::OZELYETKI2)))
        return false;
    return m_window.openWindow(
        shell::WindowRequest::to(cash ? QStringLiteral("Tfrm_kasarapor") : QStringLiteral("Tfrm_bankarapor")));
}

bool MoneyLinks::lockAllClick()
{
    Database& db = m_window.session().db;
    try {
        (void)MoneyLists::lockAll(db, db.defaultTransaction(), m_book, m_window.context().company);
    } catch (const DbError& e) {
        m_window.messages().error(e.message());
        return false;
    }
    m_window.reloadList(m_window.currentKey());
    m_window.messages().information(QStringLiteral("Tüm Kayıtlar Kilitlendi."));
    return true;
}

bool MoneyLinks::editPickList(const QString& file)
{
    if (m_book == MoneyLists::Book::Bank && !m_window.frame().require(shell::Right::EKISLEMYAP)) return false;
    // Only the book's own text files, and only in the program folder.
    bool known = false;
    for (const auto& [caption, name] : pickListFiles(m_book)) known = known || name == file;
    if (!known || !openFile) return false;
    return openFile(QDir(m_window.session().ctx.programyolu).filePath(file));
}

bool MoneyLinks::pickValue(const QString& field)
{
    if (!pickDistinct) return false;
    bool searched = false;
    bool known = false;
    for (const auto& [name, search] : pickerBoxes(m_book))
        if (name == field) {
            known = true;
            searched = search;
        }
    if (!known || !m_window.box(field)) return false;
    const std::optional<QString> value =
        pickDistinct(m_book == MoneyLists::Book::Cash ? QStringLiteral("kasa") : QStringLiteral("banka"), field,
                     searched ? m_window.text(field) : QString());
    if (!value || m_window.mode() == MoneyWindow::Mode::Locked) return false;
    m_window.setText(field, *value);
    return true;
}

}  // namespace nor::cashbank
