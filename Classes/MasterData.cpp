#include "Classes/MasterData.h"

#include <cstdint>
#include <set>
#include <vector>

#include "Classes/KivMasterDataManager.h"
#include "Classes/KivUtils.h"
#include "Classes/QVLogger.h"
#include "Classes/UserStatusMasterDataManager.h"

namespace kiv {

namespace {

using PredecessorMap = std::map<int, int>;

// The kinds before the last form, nearest first. Stops at a kind without a predecessor; a walk
// that comes back to a kind already seen is a cycle and yields nothing.
bool chainBefore(int lastForm, const PredecessorMap& predecessor, std::vector<int>& chain) {
    std::set<int> visited{lastForm};
    for (auto found = predecessor.find(lastForm); found != predecessor.end();
         found = predecessor.find(found->second)) {
        if (!visited.insert(found->second).second) {
            chain.clear();
            return false;
        }
        chain.push_back(found->second);
    }
    return true;
}

}  // namespace

std::map<int, int> MasterData::_kivEvolveRank;
std::map<int, int> MasterData::_kivEvolveMaxRank;

void MasterData::calcEvolveRank() {
    QVLogger::log(QVLogger::Debug, "%s:%d ", __PRETTY_FUNCTION__, __LINE__);
    const std::int64_t startedAt = nowInMsec();
    _kivEvolveRank.clear();
    _kivEvolveMaxRank.clear();

    PredecessorMap predecessor;
    std::vector<int> lastForms;
    for (const auto& [id, kind] : KivMasterDataManager::masters) {
        if (kind.evolve != 0) {
            predecessor[kind.evolve] = id;  // ascending ids: the higher one wins a tie
        } else {
            lastForms.push_back(id);
        }
    }

    std::vector<int> chain;
    for (const int lastForm : lastForms) {
        chain.clear();
        const bool acyclic = chainBefore(lastForm, predecessor, chain);
        const int steps = acyclic ? static_cast<int>(chain.size()) : 0;
        _kivEvolveRank[lastForm] = steps;
        _kivEvolveMaxRank[lastForm] = steps;
        for (std::size_t distance = 1; distance <= chain.size(); ++distance) {
            const int kind = chain[distance - 1];
            _kivEvolveMaxRank[kind] = steps;
            _kivEvolveRank[kind] = steps - static_cast<int>(distance);
        }
    }
    QVLogger::log(QVLogger::Debug, "%s:%d **** %d[msec] ****", __PRETTY_FUNCTION__, __LINE__,
                  static_cast<int>(nowInMsec() - startedAt));
}

int MasterData::getEvolveRank(int masterId) {
    const auto found = _kivEvolveRank.find(masterId);
    if (found != _kivEvolveRank.end()) return found->second;
    QVLogger::log(QVLogger::Debug, "%s:%d %d", __PRETTY_FUNCTION__, __LINE__, masterId);
    return 0;
}

int MasterData::getEvolveMaxRank(int masterId) {
    const auto found = _kivEvolveMaxRank.find(masterId);
    if (found != _kivEvolveMaxRank.end()) return found->second;
    QVLogger::log(QVLogger::Debug, "%s:%d %d", __PRETTY_FUNCTION__, __LINE__, masterId);
    return 1;
}

int MasterData::getMaxPlayerLevel() { return UserStatusMasterDataManager::maxPlayerLv(); }

}  // namespace kiv
