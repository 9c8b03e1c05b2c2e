/*
 * Lets the user find an account card and hands the chosen one back to the caller. pickAccount()
 * puts the request into a stack-built window, runs it, and copies the picked row into an
 * AccountPick. The list comes from the picker frame; this code adds cell colours, a read-only
 * panel that follows the current row, and a command opening the card's movements. The request is
 * applied when the first list opens and emptied when the window closes.
 */
#include "tfrm_firmaadi_ara.h"

#include "carihareket_detay.h"
#include "datagrid.h"
#include "dataset.h"
#include "displayformat.h"
#include "messages.h"
#include "rights.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace nor::accounts {
namespace {

// The read-only boxes under the grid: field, caption.
const QList<std::pair<QString, QString>>& detailFields()
{
    // The order here is the order on screen, filled left to right. The first string is both the
    // dataset field that is read and the key of the box in detay, so it must match the column name
    // exactly.
    static const QList<std::pair<QString, QString>> list = {
        {QStringLiteral("CARIKOD"), QStringLiteral("Carı Kodu")},
        {QStringLiteral("FIRMA_ADI"), QStringLiteral("Firma ")},
        {QStringLiteral("YETKILI1"), QStringLiteral("Yetkilisi")},
        {QStringLiteral("ILGILI"), QStringLiteral("İlgili Kişi")},
        {QStringLiteral("E_MAIL"), QStringLiteral("E-mail")},
        {QStringLiteral("WEB_ADRESI"), QStringLiteral("Web")},
        {QStringLiteral("TEL1"), QStringLiteral("Tel 1")},
        {QStringLiteral("TEL2"), QStringLiteral("Tel 2")},
        {QStringLiteral("TEL3"), QStringLiteral("Tel 3")},
        {QStringLiteral("CEP_TEL"), QStringLiteral("Cep Tel")},
        {QStringLiteral("ADRES"), QStringLiteral("Adres")},
        {QStringLiteral("ILCE"), QStringLiteral("İlçe -")},
        {QStringLiteral("IL"), QStringLiteral("İl")},
        {QStringLiteral("YETKILICEPNO"), QStringLiteral("Y.Cep No")},
        {QStringLiteral("OZELKOD1"), QStringLiteral("Özel Kod")},
        {QStringLiteral("NOTU"), QStringLiteral("Acıklama")},
    };
    return list;
}

// The payment kind's cell: background and text by its value.
CellColours paymentKindColours(const QString& value)
{
    static const QHash<QString, QColor> colours = {
        {QStringLiteral("LIMIT"), Qt::red},         {QStringLiteral("NAKIT"), Qt::green},
        {QStringLiteral("HAVALE"), Qt::green},      {QStringLiteral("KKARTI"), Qt::blue},
        {QStringLiteral("MORDER"), Qt::blue},       {QStringLiteral("EVRAK"), QColor(255, 0, 255)},
        {QStringLiteral("ÇEK"), QColor(128, 0, 0)}, {QStringLiteral("SENET"), QColor(128, 0, 128)},
        {QStringLiteral("SOR"), Qt::black},
    };
    // A value without an entry returns empty colours, which leaves the cell without a rule of its
    // own. The match is exact, including letter case.
    const auto it = colours.constFind(value);
    if (it == colours.cend()) return {};
    // Green and magenta backgrounds are bright, so they get black text and the others white.
    // "NAKIT" is thus black on green and "SENET" white on purple.
    const bool darkText =
        value == QLatin1String("EVRAK") || value == QLatin1String("NAKIT") || value == QLatin1String("HAVALE");
    return {*it, darkText ? QColor(Qt::black) : QColor(Qt::white)};
}

}  // namespace

Tfrm_firmaadi_ara::Tfrm_firmaadi_ara(shell::Session& session, Messages& messages, QWidget* parent)
    : shell::PickerWindow(session, messages, accountPickerDefinition(), parent)
{
    // Only the values A and B set a background; for anything else, and for the text colour, the
    // struct keeps its defaults.
    grid->addColourRule(QStringLiteral("DURUM"), [](const QVariant& value, int) {
        CellColours c;
        if (value.toString() == QLatin1String("A")) c.background = QColor(205, 208, 235);
        if (value.toString() == QLatin1String("B")) c.background = QColor(251, 179, 189);
        return c;
    });
    grid->addColourRule(QStringLiteral("CHESAPTURU"),
                        [](const QVariant& value, int) { return paymentKindColours(value.toString()); });

    CariHareketiniGster1 = new QAction(QStringLiteral("Cari Hareketini Göster"), this);
    CariHareketiniGster1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    CariHareketiniGster1->setShortcutContext(Qt::WindowShortcut);
    // The same action is added to the window, for the shortcut, and to the view, whose context
    // menu is built from its actions. Both routes end in one handler.
    addAction(CariHareketiniGster1);
    grid->view()->setContextMenuPolicy(Qt::ActionsContextMenu);
    grid->view()->addAction(CariHareketiniGster1);
    connect(CariHareketiniGster1, &QAction::triggered, this, &Tfrm_firmaadi_ara::CariHareketiniGster1Click);

    auto* details = new QGridLayout;
    int i = 0;
    for (const auto& [field, caption] : detailFields()) {
        auto* box = new QLineEdit(this);
        box->setReadOnly(true);
        box->setObjectName(QStringLiteral("dt_") + field.toLower());
        detay.insert(field, box);
        // Four fields share a row and each takes two grid columns, one for the label and one for
        // the box. Field 5, counted from 0, lands in row 1 with its label in column 2 and its box
        // in column 3.
        details->addWidget(new QLabel(caption, this), i / 4, (i % 4) * 2);
        details->addWidget(box, i / 4, (i % 4) * 2 + 1);
        ++i;
    }
    body()->addLayout(details);
    connect(&list(), &Dataset::currentRowChanged, this, [this] { showDetail(); });
}

Tfrm_firmaadi_ara::~Tfrm_firmaadi_ara() = default;

void Tfrm_firmaadi_ara::openFirstList()
{
    if (!inputs.caption.isEmpty()) setWindowTitle(inputs.caption);
    // Old limits are cleared before the request is applied, so those of an earlier opening cannot
    // narrow this one. The list is opened last, when the limits and the accept-at-once setting are
    // in place.
    query().clearLimits();
    applyAccountRequest(query(), inputs);
    // A typed code names the card: the newest card of that code is taken at once.
    setAcceptAtOnce(!inputs.carikod.isEmpty());
    query().openFirstList();
}

void Tfrm_firmaadi_ara::listChanged()
{
    shell::PickerWindow::listChanged();
    // Called directly because a new or empty list must also update the panel, whether or not a row
    // change is signalled.
    showDetail();
}

void Tfrm_firmaadi_ara::done(int result)
{
    // The next caller starts with an empty request.
    inputs.clear();
    shell::PickerWindow::done(result);
}

void Tfrm_firmaadi_ara::showDetail()
{
    const Dataset& ds = list();
    // With no current row the boxes are emptied instead of keeping the last card's data. A field
    // absent from the result is blanked in the same way.
    const bool row = ds.isOpen() && !ds.isEmpty() && ds.currentRow() >= 0;
    for (auto it = detay.cbegin(); it != detay.cend(); ++it)
        it.value()->setText(row && ds.hasField(it.key()) ? displayformat::formatValue(ds.value(it.key())) : QString());
}

void Tfrm_firmaadi_ara::CariHareketiniGster1Click()
{
    const Dataset& ds = list();
    // The shortcut works without any row selected, so the command simply ends when there is no
    // card to show.
    if (!ds.isOpen() || ds.isEmpty() || ds.currentRow() < 0) return;
    // The movements give the balance away: the same right as the balance columns.
    if (!query().rightColumnsVisible()) {
        messages().warning(shell::refusal::kNotAuthorised);
        return;
    }
    Tfrm_cari_detay detail(session(), this);
    // The flag is set only after the movements have loaded. If loading throws inside guarded(), it
    // stays false and the detail window is not shown without its data.
    bool opened = false;
    guarded([&] {
        detail.hareketleriGoster(AccountRef{session().ctx.aktifsirketkodu, ds.asString(QStringLiteral("CARIKOD"))},
                                 ds.asString(QStringLiteral("FIRMA_ADI")),
                                 ds.asString(QStringLiteral("HESAPPARABIRIMI")));
        opened = true;
    });
    if (opened) detail.exec();
}

std::optional<AccountPick> pickAccount(shell::Session& session, Messages& messages, QWidget* parent,
                                       const AccountPickRequest& request)
{
    Tfrm_firmaadi_ara picker(session, messages, parent);
    picker.inputs = request;
    // pick() closes the window, which clears inputs, so the result below is built from the
    // returned row alone.
    const std::optional<shell::PickedRow> row = picker.pick();
    if (!row) return std::nullopt;
    // The whole row travels along with the three named values, so a caller can read further
    // columns, as the seizure window does with TCKIMLIKNO.
    return AccountPick{row->integer(QStringLiteral("FIRMA_KODU")), row->text(QStringLiteral("CARIKOD")),
                       row->text(QStringLiteral("FIRMA_ADI")), *row};
}

std::optional<std::pair<QString, QString>> pickAccountCodeAndTitle(shell::Session& session, Messages& messages,
                                                                   QWidget* parent)
{
    // No request is given, so the picker opens with the default one and the user chooses freely.
    const std::optional<AccountPick> card = pickAccount(session, messages, parent);
    if (!card) return std::nullopt;
    return std::make_pair(card->carikod, card->firmaAdi);
}

}  // namespace nor::accounts
