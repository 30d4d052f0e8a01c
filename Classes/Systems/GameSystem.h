#pragma once

// Receives and spends gold, optionally saving the record.
class GameSystem {
public:
    static GameSystem* getInstance();
    // Saves the record, then deletes the instance.
    static void destroyInstance();

    int load();
    void save();

    void getGold(int amount, bool save);
    // False (and nothing changed) when the balance would go negative.
    bool useGold(int amount, bool save);

private:
    GameSystem() = default;
};
