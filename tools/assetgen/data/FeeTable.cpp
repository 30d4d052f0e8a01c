/*
 * Turns the shared item table into one plist per language: a dict of item dicts, with the language
 * choosing both the texts and the output folder.
 */
#include "data/FeeTable.h"

#include "common/AssetOutput.h"
#include "common/PlistWriter.h"
#include "data/GameTexts.h"

namespace assetgen {

void FeeTable::write(AssetOutput& out, const Language& lang)
{
    PlistWriter w;
    w.beginDict();
    for (const ItemText& item : GameTexts::kItems) {
        // The id is the key and the nested dict its value, so the two calls must stay in this
        // order.
        w.key(item.id).beginDict();
        w.entryInt("itemNum", item.itemNum);
        w.entry("name", lang.zh ? item.nameZh : item.nameEn);
        w.entry("detail", lang.zh ? item.detailZh : item.detailEn);
        w.endDict();
    }
    w.endDict();
    out.text(lang.prefix() + "datas/fee.plist", w.finish());
}

} // namespace assetgen
