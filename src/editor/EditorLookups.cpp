/*
 * Translates between the codes and the names of five lists held in the application state. The
 * number k picks a table row that pairs a member pointer with two finder functions; the finder
 * returns a row index, negative for no match, and that index then reads the parallel codes or
 * names.
 */
#include "editor/EditorLookups.h"

#include "core/MekLieBiao5ID.h"

#include <array>

namespace vx::editor {
namespace {

using Finder = int (*)(const QString&);

struct DropList {
    LookupList AppState::*list;
    Finder byCode;
    Finder byName;
};

const DropList& drop(int k)
{
    static const std::array<DropList, kDropLists> lists{{
        {&AppState::LieWeiZhi, SuoYin_WeiZhiBianHao, SuoYin_WeiZhiMingCheng},
        {&AppState::LieJieDuan, SuoYin_JieDuanBianHao, SuoYin_JieDuanMingCheng},
        {&AppState::LieLeiBie, SuoYin_LeiBieBianHao, SuoYin_LeiBieMingCheng},
        {&AppState::LieXingZhi, SuoYin_XingZhiBianHao, SuoYin_XingZhiMingCheng},
        {&AppState::LieNanDu, SuoYin_NanDuBianHao, SuoYin_NanDuMingCheng},
    }};
    // k counts from 1 and the array from 0. at() throws for a k outside 1..5; k = 0 wraps to a
    // huge index and throws too.
    return lists.at(static_cast<std::size_t>(k - 1));
}

} // namespace

const LookupList& dropList(int k) { return app().*drop(k).list; }

QString dropNameOfCode(int k, const QString& code)
{
    const int i = drop(k).byCode(code);
    return i >= 0 ? dropList(k).names.value(i) : QString();
}

QString dropCodeOfName(int k, const QString& name)
{
    const int i = drop(k).byName(name);
    return i >= 0 ? dropList(k).codes.value(i) : QString();
}

} // namespace vx::editor
