// Reading tests/described.json for the C++ tests.
#include "described.h"

#include <QFile>
#include <QJsonDocument>

#include <cmath>

namespace described {

namespace {

// The value under key in an object, wherever the object came from.
QJsonValue field(const QJsonValue& object, const char* key) {
    // A value that is not an object acts as an empty one and a missing key gives Undefined, so
    // chained lookups never fail here; they end as "", 0 or an empty array in the caller's
    // conversion.
    return object.toObject().value(QLatin1String(key));
}

QJsonObject load() {
    QFile file(QStringLiteral(DEVARARI_DESCRIBED_JSON));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", DEVARARI_DESCRIBED_JSON);
    QJsonParseError error;
    const auto document = QJsonDocument::fromJson(file.readAll(), &error);
    // Broken JSON aborts the test program here, since it would otherwise read as an empty document
    // and surface later as misleading mismatches.
    if (error.error != QJsonParseError::NoError)
        qFatal("%s: %s", DEVARARI_DESCRIBED_JSON, qPrintable(error.errorString()));
    return document.object();
}

// An unknown suffix aborts, so heading() and entries() cannot hand a test an empty value for a
// misspelt category.
QJsonObject category(const QString& suffix) {
    for (const auto& row : field(facts(), "categories").toArray())
        if (field(row, "suffix").toString() == suffix)
            return row.toObject();
    qFatal("no category %s in the described game", qPrintable(suffix));
}

QStringList strings(const QJsonValue& array) {
    QStringList list;
    for (const auto& item : array.toArray())
        list << item.toString();
    return list;
}

// A twip is 1/1440 inch, so 96 dots per inch make 15 twips a pixel. Halves round away from zero:
// 100 twips give 7 pixels, -100 give -7.
int twipsToPixels(const QJsonValue& twips) {
    return int(std::lround(twips.toDouble() / 15.0));
}

} // namespace

const QJsonObject& facts() {
    // Loading inside the function lets file-scope constants of the tests call this before main,
    // whatever the order of initialization between sources.
    static const QJsonObject all = load();
    return all;
}

QStringList suffixes() {
    QStringList list;
    for (const auto& row : field(facts(), "categories").toArray())
        list << field(row, "suffix").toString();
    return list;
}

QString heading(const QString& suffix) {
    return field(category(suffix), "heading").toString();
}

QStringList entries(const QString& suffix) {
    return strings(field(category(suffix), "entries"));
}

QString solution(int house, const QString& suffix) {
    return field(facts(), "solution").toArray().at(house - 1).toObject().value(suffix).toString();
}

QString message(const QString& key) {
    return field(facts(), "messages").toObject().value(key).toString();
}

QString checkCaption(int attempts) {
    // The number replaces the lowest-numbered place marker in the described text, such as %1.
    return field(facts(), "checkCaption").toString().arg(attempts);
}

int housePictureSize() {
    return field(field(facts(), "housePicture"), "size").toInt();
}

bool inHouse(int column, int row) {
    // Rows are keyed by their number as text. The temporary byte array lives until the whole
    // expression ends, so the pointer stays valid for the lookup. A row without an entry yields no
    // spans and so lies outside the house.
    const QJsonValue spans =
        field(field(field(facts(), "housePicture"), "rows"), QByteArray::number(row).constData());
    // Both ends of a span are included: [3, 7] covers five columns.
    for (const auto& span : spans.toArray())
        if (column >= span[0].toInt() && column <= span[1].toInt())
            return true;
    return false;
}

int housePixels() {
    return field(field(facts(), "housePicture"), "housePixels").toInt();
}

QJsonObject form(const QString& name) {
    for (const auto& f : field(facts(), "forms").toArray())
        if (field(f, "name").toString() == name)
            return f.toObject();
    qFatal("no form %s in the described game", qPrintable(name));
}

QJsonObject control(const QString& formName, const QString& name) {
    for (const auto& c : field(form(formName), "controls").toArray())
        if (field(c, "name").toString() == name)
            return c.toObject();
    qFatal("no control %s in the described form %s", qPrintable(name), qPrintable(formName));
}

QStringList tabOrder(const QString& formName) {
    return strings(field(form(formName), "tabOrder"));
}

// Left, top, width and height are rounded separately, so a right edge can differ from the rounded
// sum: left 22 and width 22 twips give 1 + 1 pixels, though 44 twips round to 3.
QRect pixels(const QJsonObject& control) {
    const auto place = field(control, "place").toArray();
    return {twipsToPixels(place[0]), twipsToPixels(place[1]), twipsToPixels(place[2]),
            twipsToPixels(place[3])};
}

QRect placeInWindow(const QString& name) {
    const QJsonObject c = control("FRM_Main", name);
    const QString parent = c.value("parent").toString();
    const QRect place = pixels(c);
    // Adds up the parents' offsets by recursion until a control names no parent; the size stays
    // the control's own. A control at (8, 10) in a parent at (100, 50) lands at (108, 60).
    return parent.isEmpty() ? place : place.translated(placeInWindow(parent).topLeft());
}

QPoint headerGround() {
    // Both places are taken within the window, so the midpoint holds even if the two controls have
    // different parents.
    const QRect title = placeInWindow("Label6"), logo = placeInWindow("Image2");
    return {(title.right() + logo.left()) / 2, title.center().y()};
}

QSize clientPixels(const QString& formName) {
    const auto client = field(form(formName), "client").toArray();
    return {twipsToPixels(client[0]), twipsToPixels(client[1])};
}

} // namespace described
