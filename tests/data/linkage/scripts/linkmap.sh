for fn in setup.log stream stream.dat final final.dat final \
    pedfile pedfile.dat pedfile ipedfile.dat outfile.dat outfile \
    speedfile speedfile.dat linkmap.res linkmap.out 
do 
if test -s $fn 
then rm $fn 
fi 
done 

cp linkmap.ppd pppedin 
cp linkmap.par ppdatain 

echo "**************************************************************************"
echo Run   1 - LINKMAP : [DIS] M1 M2 M3 
echo Run   1 - LINKMAP : [DIS] M1 M2 M3  >> linkmap.res
echo "**************************************************************************"
echo 
echo linkmap pppedin ppdatain setup.log 4 1 1 0.000 5 > setup.tmp
echo 1 2 3 4 >> setup.tmp
echo 0.5 0.100 0.001 >> setup.tmp
echo 1.50 >> setup.tmp
if setup @setup.tmp
   then 
   for fn in stream pedfile datafile 
   do 
   if test -s $fn 
   then cp $fn $fn.dat 
   fi 
   done 
   cat setup.log >> linkmap.res
   cat stream.dat >> linkmap.out
   if test "$1" != "nodelete" 
      then 
      rm setup.tmp
      rm setup.log
      rm stream
   fi 
   if unknown
      then 
      for fn in ipedfile speedfile 
        do 
        if test -s $fn 
         then cp $fn $fn.dat 
        fi 
        done 
      if linkmap
         then 
         for fn in outfile stream 
           do 
           if test -s $fn 
             then cp $fn $fn.dat 
           fi 
           done 
         cat outfile.dat >> linkmap.res
         cat stream.dat >> linkmap.out
      fi 
   fi 
fi 
echo "**************************************************************************"
echo Run   2 - LINKMAP : M1 [DIS] M2 M3 
echo Run   2 - LINKMAP : M1 [DIS] M2 M3  >> linkmap.res
echo "**************************************************************************"
echo 
echo linkmap pppedin ppdatain setup.log 4 1 1 0.100 5 > setup.tmp
echo 2 1 3 4 >> setup.tmp
echo 0 0.100 0.001 >> setup.tmp
echo 1.50 >> setup.tmp
if setup @setup.tmp
   then 
   for fn in stream pedfile datafile 
   do 
   if test -s $fn 
   then cp $fn $fn.dat 
   fi 
   done 
   cat setup.log >> linkmap.res
   cat stream.dat >> linkmap.out
   if test "$1" != "nodelete" 
      then 
      rm setup.tmp
      rm setup.log
      rm stream
   fi 
   if unknown
      then 
      for fn in ipedfile speedfile 
        do 
        if test -s $fn 
         then cp $fn $fn.dat 
        fi 
        done 
      if linkmap
         then 
         for fn in outfile stream 
           do 
           if test -s $fn 
             then cp $fn $fn.dat 
           fi 
           done 
         cat outfile.dat >> linkmap.res
         cat stream.dat >> linkmap.out
      fi 
   fi 
fi 
echo "**************************************************************************"
echo Run   4 - LINKMAP : M1 M2 M3 [DIS] 
echo Run   4 - LINKMAP : M1 M2 M3 [DIS]  >> linkmap.res
echo "**************************************************************************"
echo 
echo linkmap pppedin ppdatain setup.log 4 1 1 0.500 5 > setup.tmp
echo 2 3 4 1 >> setup.tmp
echo 0.100 0.001 0 >> setup.tmp
echo 1.50 >> setup.tmp
if setup @setup.tmp
   then 
   for fn in stream pedfile datafile 
   do 
   if test -s $fn 
   then cp $fn $fn.dat 
   fi 
   done 
   cat setup.log >> linkmap.res
   cat stream.dat >> linkmap.out
   if test "$1" != "nodelete" 
      then 
      rm setup.tmp
      rm setup.log
      rm stream
   fi 
   if unknown
      then 
      for fn in ipedfile speedfile 
        do 
        if test -s $fn 
         then cp $fn $fn.dat 
        fi 
        done 
      if linkmap
         then 
         for fn in outfile stream 
           do 
           if test -s $fn 
             then cp $fn $fn.dat 
           fi 
           done 
         cat outfile.dat >> linkmap.res
         cat stream.dat >> linkmap.out
      fi 
   fi 
fi 
if test "$1" != "nodelete" 
   then 
   for fn in stream pedfile ipedfile datafile tempped tempdat diagfile speedfile outfile \
final stream pppedin ppdatain ippedin ipdatain mppedin mpdatain mipedin midatain \
pedfile.dat ipedfile.dat speedfile.dat datafile.dat outfile.dat stream.dat \
   setup.tmp setup.log 
   do 
   if test -s $fn 
      then rm $fn 
   fi 
   done 
fi 
