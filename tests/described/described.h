// The described game as the tests know it: tests/described.json, written from the game's
// description and not from its code, so that a wrong description or a wrong program both fail.
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QRect>
#include <QString>
#include <QStringList>

namespace described {

// The whole file; read once, and a test that cannot read it fails at its first use.
const QJsonObject& facts();

// The five categories' suffixes in row order ("Boja" ... "Ljubimac").
QStringList suffixes();
// A category's heading caption and its six entries, the blank one last.
QString heading(const QString& suffix);
QStringList entries(const QString& suffix);
// The solution word of house 1..5 in a category.
QString solution(int house, const QString& suffix);

// A message of the game by its key ("title", "right", "wrongAttemptsLeft", "wrongAllUsed",
// "instructions"), its line breaks as the description gives them (carriage returns).
QString message(const QString& key);
// The check button's caption for a count of attempts.
QString checkCaption(int attempts);

// The house pictures: their side in pixels, whether a pixel (column and row from 0 at the top
// left) is in the house's colour, and how many are.
int housePictureSize();
bool inHouse(int column, int row);
int housePixels();

// A form by name ("FRM_Main", "FRM_O"), one of its controls by name, its tab order.
QJsonObject form(const QString& name);
QJsonObject control(const QString& form, const QString& name);
QStringList tabOrder(const QString& form);
// A control's place in pixels at 96 dots per inch, relative to its parent.
QRect pixels(const QJsonObject& control);
// A form's client area in pixels at 96 dots per inch.
QSize clientPixels(const QString& form);
// A FRM_Main control's place in pixels at 96 dots per inch within the client area, wherever
// it lies.
QRect placeInWindow(const QString& name);
// A pixel of the main window's header strip that no control covers: between the title and the
// logo, at the height of the title's middle.
QPoint headerGround();

} // namespace described
