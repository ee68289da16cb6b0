// The rules of the game, restated plainly for the model.
#include "game_model.h"

#include <algorithm>

namespace model {

namespace {

const std::array<std::array<std::string, 6>, 5> rowEntries{{
    {"Bela", "Crvena", "Plava", "Zelena", "Zuta", " "},
    {"Britanac", "Danac", "Nemac", "Norvezanin", "Svedjanin", " "},
    {"Caj", "Kafa", "Mleko", "Pivo", "Voda", " "},
    {"Kosarka", "Plivanje", "Odbojka", "Biciklizam", "Golf", " "},
    {"Konj", "Macka", "Pas", "Ptica", "Riba", " "},
}};
const char* rowSuffix[] = {"Boja", "Poreklo", "Pice", "Sport", "Ljubimac"};

// Yellow Norwegian water volleyball cat; blue Dane tea basketball horse; red Briton milk
// cycling bird; green German coffee golf fish; white Swede beer swimming dog.
const std::array<std::array<std::string, 5>, 5> answer{{
    {"Zuta", "Norvezanin", "Voda", "Odbojka", "Macka"},
    {"Plava", "Danac", "Caj", "Kosarka", "Konj"},
    {"Crvena", "Britanac", "Mleko", "Biciklizam", "Ptica"},
    {"Zelena", "Nemac", "Kafa", "Golf", "Riba"},
    {"Bela", "Svedjanin", "Pivo", "Plivanje", "Pas"},
}};

const std::string title = "Trbekov test inteligencije";

} // namespace

const std::vector<std::string>& tabStops() {
    static const std::vector<std::string> stops = [] {
        std::vector<std::string> s;
        for (int house = 1; house <= 5; ++house)
            for (int row = 0; row < 5; ++row)
                if (house == 1 || row != 3)
                    s.push_back(listName(house, row));
        for (const char* b : {"CMD_Uputstvo", "CMD_Provera", "CMD_Restart", "CMD_O", "CMD_Izlaz"})
            s.emplace_back(b);
        for (int house = 1; house <= 5; ++house)
            s.push_back("PIC_Kuca_" + std::to_string(house));
        for (int house = 2; house <= 5; ++house)
            s.push_back(listName(house, 3));
        return s;
    }();
    return stops;
}

std::string listName(int house, int row) {
    return "CMB_" + std::to_string(house) + "_" + rowSuffix[row];
}

const std::array<std::string, 6>& entries(int row) {
    return rowEntries[size_t(row)];
}

const std::string& solutionWord(int house, int row) {
    return answer[size_t(house - 1)][size_t(row)];
}

void Game::pick(int h, int row, int entry) {
    const std::string& word = rowEntries[size_t(row)][size_t(entry)];
    text(h, row) = word;
    // Only the colour lists paint; the blank entry keeps the colour shown.
    if (row == 0 && word != " ")
        house[size_t(h - 1)] = word;
}

void Game::pickByKeys(int h, int row, int entry) {
    const auto& list = rowEntries[size_t(row)];
    const std::string& now = text(h, row);
    int at = now.empty() ? -1 : int(std::find(list.begin(), list.end(), now) - list.begin());
    while (at != entry) {
        at += at < entry ? 1 : -1;
        pick(h, row, at);
    }
}

std::vector<Message> Game::check() {
    --attempts;
    bool right = true;
    for (int h = 1; h <= 5; ++h)
        for (int row = 0; row < 5; ++row)
            right = right && text(h, row) == answer[size_t(h - 1)][size_t(row)];
    std::vector<Message> shown;
    if (right) {
        shown.push_back({"Cestitamo!\nUspesno ste resili Trbekov test.", title});
    } else if (attempts > 0) {
        shown.push_back({"Resenje nije tacno...\nPokusajte ponovno!", title});
    } else {
        restart();
        attempts = 3;
        shown.push_back({"Resenje nije tacno...\nIskoristili ste sva tri pokusaja!", title});
    }
    checkCaption = "&Provera (" + std::to_string(attempts) + ")";
    return shown;
}

void Game::restart() {
    texts.fill(" ");
    house.fill("");
}

std::vector<Message> Game::instructions() const {
    return {{"Trobekov test inteligencije\nUputstvo za resavanje\n\nOvaj zadatak je osmislio "
             "poznati naucnik Lodvar Trobet,zbog cega i nosi njegovo ime. Po njemu, ovaj problem "
             "je sposobno da resi samo oko 2% populacije nase planete Zemlje. Proverite da li "
             "spadate u tih 2% ljudi...\n\nIma ukupno pet kuca koje se razlikuju po boji. U "
             "svakoj od tih kuca zive osobe druge nacionalnosti koje piju razlicito pice, bave "
             "se razlicitim sportovima i imaju razlicite kucne ljubimce. Znaci, nemaju nista "
             "zajednickog.\n\nVas zadatak je da otkrijete ko zivi u kojoj kuci, koje je "
             "nacionalnosti, koje pice pije, kojim se sportom bavi i kog kucnog ljubimca ima. "
             "Ovo treba resiti za 30 minuta. Imate ukupno 3 pokusaja. Srecno!",
             title}};
}

void Game::tab(int direction) {
    const auto& stops = tabStops();
    const long n = long(stops.size());
    const long at = std::find(stops.begin(), stops.end(), focus) - stops.begin();
    focus = stops[size_t(((at + direction) % n + n) % n)];
}

} // namespace model
